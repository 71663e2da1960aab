// The game's picture drawn on the CPU into a 640 x 480 array: plain and
// turned sprites, quads as two affine triangles, rectangles, all with nearest
// sampling and the blend alpha. Inner loops are integer: fixed-point 16.16
// source positions, and spans worked out once a row so no pixel is tested
// against the picture's edges. The draws of a frame are kept and drawn when
// the picture is needed, each only where no later opaque pixel covers it.
#include "platform/soft_draw.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <unordered_map>

#include "platform/headless.h"

#if defined(__SSE2__)
#include <emmintrin.h>
#endif
#if defined(__x86_64__) && defined(__GNUC__)
#include <immintrin.h>
#define TARN_EIGHT_WIDE 1
#endif

namespace {

constexpr int kWidth = kScreenWidth;
constexpr int kHeight = kScreenHeight;
constexpr double kGamePi = 3.1415927410125732;  // the single-precision pi the game's angles use
constexpr double kPi = 3.14159265358979323846;
constexpr uint32_t kOpaqueBlack = 0xFF000000u;

std::vector<uint32_t> canvas;
bool softOn = false;

// x / 255, rounded, for x up to 255 * 255.
inline uint32_t Div255(uint32_t x) {
    x += 128;
    return (x + (x >> 8)) >> 8;
}

// src over dst at a (1..254), every channel rounded; the back buffer stays opaque.
inline uint32_t Blend(uint32_t src, uint32_t dst, uint32_t a) {
    uint32_t na = 255 - a;
    uint32_t rb = (src & 0xFF00FFu) * a + (dst & 0xFF00FFu) * na + 0x800080u;
    rb = ((rb + ((rb >> 8) & 0xFF00FFu)) >> 8) & 0xFF00FFu;
    uint32_t g = ((src >> 8) & 0xFFu) * a + ((dst >> 8) & 0xFFu) * na + 0x80u;
    g = ((g + (g >> 8)) >> 8) & 0xFFu;
    return kOpaqueBlack | rb | g << 8;
}

// One picture pixel at the blend alpha (1..255).
inline void Put(uint32_t* dst, uint32_t src, uint32_t alpha) {
    uint32_t a = src >> 24;
    if (a == 0) return;
    if (alpha != 255) a = Div255(a * alpha);
    if (a == 255) *dst = src;
    else if (a != 0) *dst = Blend(src, *dst, a);
}

// A row of picture pixels over the back buffer at the blend alpha (1..255):
// dst[i] takes src[i], or src[-i] when reversed. Four at a time where the
// processor can, with the same rounding as Put; a run of four wholly clear
// or wholly opaque pixels is skipped or copied.
#if defined(TARN_EIGHT_WIDE)
// Eight pixels s over d at their (already modulated) alphas a, rounded as Put.
__attribute__((target("avx2"), always_inline)) inline __m256i BlendAtAlphas(__m256i s, __m256i d, __m256i a) {
    const __m256i zero = _mm256_setzero_si256();
    const __m256i opaque = _mm256_set1_epi32(static_cast<int>(kOpaqueBlack));
    const __m256i half = _mm256_set1_epi16(128);
    const __m256i ones = _mm256_set1_epi16(255);
    __m256i a2 = _mm256_or_si256(a, _mm256_slli_epi32(a, 16));
    __m256i aLow = _mm256_unpacklo_epi32(a2, a2), aHigh = _mm256_unpackhi_epi32(a2, a2);
    __m256i low = _mm256_add_epi16(
        _mm256_add_epi16(_mm256_mullo_epi16(_mm256_unpacklo_epi8(s, zero), aLow),
                         _mm256_mullo_epi16(_mm256_unpacklo_epi8(d, zero), _mm256_sub_epi16(ones, aLow))),
        half);
    __m256i high = _mm256_add_epi16(
        _mm256_add_epi16(_mm256_mullo_epi16(_mm256_unpackhi_epi8(s, zero), aHigh),
                         _mm256_mullo_epi16(_mm256_unpackhi_epi8(d, zero), _mm256_sub_epi16(ones, aHigh))),
        half);
    low = _mm256_srli_epi16(_mm256_add_epi16(low, _mm256_srli_epi16(low, 8)), 8);
    high = _mm256_srli_epi16(_mm256_add_epi16(high, _mm256_srli_epi16(high, 8)), 8);
    return _mm256_or_si256(_mm256_packus_epi16(low, high), opaque);
}

// The same, eight at a time, on processors that have AVX2; returns how many
// pixels it drew.
template <bool kReversed>
__attribute__((target("avx2"))) int BlendEight(uint32_t* dst, const uint32_t* src, int n, uint32_t alpha) {
    const __m256i zero = _mm256_setzero_si256();
    const __m256i full = _mm256_set1_epi32(255);
    const __m256i opaque = _mm256_set1_epi32(static_cast<int>(kOpaqueBlack));
    const __m256i half = _mm256_set1_epi16(128);
    const __m256i modulate = _mm256_set1_epi32(static_cast<int>(alpha));
    const __m256i backwards = _mm256_set_epi32(0, 1, 2, 3, 4, 5, 6, 7);
    int i = 0;
    for (; i + 8 <= n; i += 8) {
        __m256i s;
        if (kReversed)
            s = _mm256_permutevar8x32_epi32(_mm256_loadu_si256(reinterpret_cast<const __m256i*>(src - i - 7)), backwards);
        else s = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(src + i));
        __m256i a = _mm256_srli_epi32(s, 24);
        if (alpha != 255) {
            __m256i x = _mm256_add_epi16(_mm256_mullo_epi16(a, modulate), half);
            a = _mm256_srli_epi16(_mm256_add_epi16(x, _mm256_srli_epi16(x, 8)), 8);
        }
        if (_mm256_movemask_epi8(_mm256_cmpeq_epi32(a, zero)) == -1) continue;
        __m256i* to = reinterpret_cast<__m256i*>(dst + i);
        if (_mm256_movemask_epi8(_mm256_cmpeq_epi32(a, full)) == -1) {
            _mm256_storeu_si256(to, _mm256_or_si256(s, opaque));
            continue;
        }
        _mm256_storeu_si256(to, BlendAtAlphas(s, _mm256_loadu_si256(to), a));
    }
    return i;
}

bool HaveEightWide() {
    static const bool have = (__builtin_cpu_init(), __builtin_cpu_supports("avx2") != 0);
    return have;
}
#endif

template <bool kReversed>
void BlendRow(uint32_t* dst, const uint32_t* src, int n, uint32_t alpha) {
    int i = 0;
#if defined(TARN_EIGHT_WIDE)
    if (n >= 8 && HaveEightWide()) {
        i = BlendEight<kReversed>(dst, src, n, alpha);
        dst += i;
        src += kReversed ? -i : i;
        n -= i;
        i = 0;
    }
#endif
#if defined(__SSE2__)
    const __m128i zero = _mm_setzero_si128();
    const __m128i full = _mm_set1_epi32(255);
    const __m128i opaque = _mm_set1_epi32(static_cast<int>(kOpaqueBlack));
    const __m128i half = _mm_set1_epi16(128);
    const __m128i ones = _mm_set1_epi16(255);
    const __m128i modulate = _mm_set1_epi32(static_cast<int>(alpha));
    for (; i + 4 <= n; i += 4) {
        __m128i s;
        if (kReversed) s = _mm_shuffle_epi32(_mm_loadu_si128(reinterpret_cast<const __m128i*>(src - i - 3)), 0x1B);
        else s = _mm_loadu_si128(reinterpret_cast<const __m128i*>(src + i));
        __m128i a = _mm_srli_epi32(s, 24);
        if (alpha != 255) {
            __m128i x = _mm_add_epi16(_mm_mullo_epi16(a, modulate), half);
            a = _mm_srli_epi16(_mm_add_epi16(x, _mm_srli_epi16(x, 8)), 8);
        }
        int clear = _mm_movemask_epi8(_mm_cmpeq_epi32(a, zero));
        if (clear == 0xFFFF) continue;
        int solid = _mm_movemask_epi8(_mm_cmpeq_epi32(a, full));
        __m128i* to = reinterpret_cast<__m128i*>(dst + i);
        if (solid == 0xFFFF) {
            _mm_storeu_si128(to, _mm_or_si128(s, opaque));
            continue;
        }
        __m128i d = _mm_loadu_si128(to);
        __m128i a2 = _mm_or_si128(a, _mm_slli_epi32(a, 16));
        __m128i aLow = _mm_unpacklo_epi32(a2, a2), aHigh = _mm_unpackhi_epi32(a2, a2);
        __m128i low = _mm_add_epi16(_mm_add_epi16(_mm_mullo_epi16(_mm_unpacklo_epi8(s, zero), aLow),
                                                  _mm_mullo_epi16(_mm_unpacklo_epi8(d, zero), _mm_sub_epi16(ones, aLow))),
                                    half);
        __m128i high = _mm_add_epi16(_mm_add_epi16(_mm_mullo_epi16(_mm_unpackhi_epi8(s, zero), aHigh),
                                                   _mm_mullo_epi16(_mm_unpackhi_epi8(d, zero), _mm_sub_epi16(ones, aHigh))),
                                     half);
        low = _mm_srli_epi16(_mm_add_epi16(low, _mm_srli_epi16(low, 8)), 8);
        high = _mm_srli_epi16(_mm_add_epi16(high, _mm_srli_epi16(high, 8)), 8);
        _mm_storeu_si128(to, _mm_or_si128(_mm_packus_epi16(low, high), opaque));
    }
#endif
    for (; i < n; ++i) Put(dst + i, kReversed ? src[-i] : src[i], alpha);
}

inline const uint32_t* Origin(const PixelView& picture) {
    return picture.pixels + static_cast<long>(picture.rect.y) * picture.pitch + picture.rect.x;
}

// Each picture's rows as runs of clear pixels (skipped), opaque ones (copied
// at full alpha) and the rest (blended), worked out on its first draw. A run
// is where it ends, times four, plus its kind; each row's runs lie together.
enum RunKind : uint32_t { kClearRun = 0, kOpaqueRun = 1, kMixedRun = 2 };
// Clear or opaque runs shorter than this blend with their neighbours: a
// blend of a few more pixels is cheaper than starting another run.
constexpr int kShortestRun = 16;
// Narrower draws blend straight away: stepping through runs costs more.
constexpr int kNarrowestRunDraw = 16;
// The tables never hold more than this; pictures past it blend pixel by pixel.
constexpr size_t kRunTableBytes = size_t{64} << 20;

struct RunKey {
    const uint32_t* origin;
    int width, height;
    bool operator==(const RunKey&) const = default;
};
struct RunKeyHash {
    size_t operator()(const RunKey& key) const {
        size_t h = reinterpret_cast<uintptr_t>(key.origin);
        h ^= (static_cast<size_t>(key.width) << 40) ^ (static_cast<size_t>(key.height) << 20);
        return h * 0x9E3779B97F4A7C15ull;
    }
};
// Row y's runs are runs[rows[y]] up to runs[rows[y + 1]]; rows is empty when
// the picture got no table (past the limit). Beside them, each row's
// stretches of wholly opaque pixels (solid[solidRows[y]] up to
// solid[solidRows[y + 1]], start << 16 | end): at full blend alpha a draw
// puts exactly the picture's own pixels there, whatever lay beneath, so
// what an earlier draw put there never shows.
// coreLeft..coreRight-1 by coreTop..coreBottom-1 is the largest rectangle
// of wholly opaque pixels: what a turned or scaled draw surely covers.
struct RunTable {
    std::vector<uint32_t> rows;
    std::vector<uint32_t> runs;
    std::vector<uint32_t> solidRows;
    std::vector<uint32_t> solid;
    int coreLeft = 0, coreTop = 0, coreRight = 0, coreBottom = 0;
};
// Opaque stretches shorter than this are left out of the table: hiding a
// few pixels costs more than drawing them.
constexpr int kShortestSolid = 4;
std::unordered_map<RunKey, RunTable, RunKeyHash> runTables;
size_t runTableBytes = 0;

inline uint32_t KindOf(uint32_t pixel) {
    uint32_t a = pixel >> 24;
    return a == 0 ? kClearRun : a == 255 ? kOpaqueRun : kMixedRun;
}

// The largest rectangle of opaque pixels: row by row, each column's height
// of opaque pixels ending there, and the largest rectangle under those
// heights (a stack of rising heights).
void FindCore(const uint32_t* origin, int width, int height, int pitch, RunTable* table) {
    std::vector<int> heights(static_cast<size_t>(width) + 1, 0), rising;
    long best = 0;
    for (int y = 0; y < height; ++y) {
        const uint32_t* line = origin + static_cast<long>(y) * pitch;
        for (int x = 0; x < width; ++x) heights[x] = line[x] >> 24 == 255 ? heights[x] + 1 : 0;
        rising.clear();
        for (int x = 0; x <= width; ++x) {
            while (!rising.empty() && heights[rising.back()] >= heights[x]) {
                int h = heights[rising.back()];
                rising.pop_back();
                int from = rising.empty() ? 0 : rising.back() + 1;
                if (static_cast<long>(h) * (x - from) > best) {
                    best = static_cast<long>(h) * (x - from);
                    table->coreLeft = from;
                    table->coreRight = x;
                    table->coreTop = y + 1 - h;
                    table->coreBottom = y + 1;
                }
            }
            rising.push_back(x);
        }
    }
}

void BuildRuns(const uint32_t* origin, int width, int height, int pitch, RunTable* table) {
    table->rows.reserve(static_cast<size_t>(height) + 1);
    for (int y = 0; y < height; ++y) {
        const uint32_t* line = origin + static_cast<long>(y) * pitch;
        table->rows.push_back(static_cast<uint32_t>(table->runs.size()));
        size_t first = table->runs.size();
        for (int x = 0; x < width;) {
            uint32_t kind = KindOf(line[x]);
            int end = x + 1;
            while (end < width && KindOf(line[end]) == kind) ++end;
            if (end - x < kShortestRun) kind = kMixedRun;
            if (table->runs.size() > first && (table->runs.back() & 3) == kind) table->runs.pop_back();
            table->runs.push_back(static_cast<uint32_t>(end) << 2 | kind);
            x = end;
        }
    }
    table->rows.push_back(static_cast<uint32_t>(table->runs.size()));
    table->runs.shrink_to_fit();
    table->solidRows.reserve(static_cast<size_t>(height) + 1);
    for (int y = 0; y < height; ++y) {
        const uint32_t* line = origin + static_cast<long>(y) * pitch;
        table->solidRows.push_back(static_cast<uint32_t>(table->solid.size()));
        for (int x = 0; x < width;) {
            if (line[x] >> 24 != 255) {
                ++x;
                continue;
            }
            int end = x + 1;
            while (end < width && line[end] >> 24 == 255) ++end;
            if (end - x >= kShortestSolid) table->solid.push_back(static_cast<uint32_t>(x) << 16 | static_cast<uint32_t>(end));
            x = end;
        }
    }
    table->solidRows.push_back(static_cast<uint32_t>(table->solid.size()));
    table->solid.shrink_to_fit();
    FindCore(origin, width, height, pitch, table);
}

// The picture's table, or nullptr when it has none.
const RunTable* RunsOf(const uint32_t* origin, int width, int height, int pitch) {
    auto [entry, added] = runTables.try_emplace(RunKey{origin, width, height});
    if (added && runTableBytes < kRunTableBytes) {
        BuildRuns(origin, width, height, pitch, &entry->second);
        const RunTable& table = entry->second;
        runTableBytes +=
            (table.rows.size() + table.runs.size() + table.solidRows.size() + table.solid.size()) * sizeof(uint32_t);
    }
    return entry->second.rows.empty() ? nullptr : &entry->second;
}

// Inside a run every pixel is blended alike, none tested: a clear pixel's
// blend leaves the screen as it was and an opaque one's is the picture's own
// pixel, so the result is the same as drawing them one by one.
inline void BlendEvenly(uint32_t* dst, const uint32_t* src, int n, uint32_t alpha) {
    for (int i = 0; i < n; ++i) {
        uint32_t a = src[i] >> 24;
        if (alpha != 255) a = Div255(a * alpha);
        dst[i] = Blend(src[i], dst[i], a);
    }
}

#if defined(TARN_EIGHT_WIDE)
template <bool kModulated>
__attribute__((target("avx2"), always_inline)) inline __m256i BlendLanes(__m256i s, __m256i d, __m256i modulate) {
    const __m256i half = _mm256_set1_epi16(128);
    __m256i a = _mm256_srli_epi32(s, 24);
    if (kModulated) {
        __m256i x = _mm256_add_epi16(_mm256_mullo_epi16(a, modulate), half);
        a = _mm256_srli_epi16(_mm256_add_epi16(x, _mm256_srli_epi16(x, 8)), 8);
    }
    return BlendAtAlphas(s, d, a);
}

// n >= 8. The last eight pixels are read before anything is written and
// blended last: where they overlap the eight before, both give the same.
template <bool kModulated>
__attribute__((target("avx2"))) void BlendEvenlyEight(uint32_t* dst, const uint32_t* src, int n, uint32_t alpha) {
    const __m256i modulate = _mm256_set1_epi32(static_cast<int>(alpha));
    const __m256i* s = reinterpret_cast<const __m256i*>(src);
    __m256i* d = reinterpret_cast<__m256i*>(dst);
    __m256i lastS = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(src + n - 8));
    __m256i lastD = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(dst + n - 8));
    for (int i = 0; i + 8 < n; i += 8, ++s, ++d)
        _mm256_storeu_si256(d, BlendLanes<kModulated>(_mm256_loadu_si256(s), _mm256_loadu_si256(d), modulate));
    _mm256_storeu_si256(reinterpret_cast<__m256i*>(dst + n - 8), BlendLanes<kModulated>(lastS, lastD, modulate));
}

// n >= 8; copying twice over the overlap is harmless.
__attribute__((target("avx2"))) void CopyEight(uint32_t* dst, const uint32_t* src, int n) {
    for (int i = 0; i + 8 < n; i += 8)
        _mm256_storeu_si256(reinterpret_cast<__m256i*>(dst + i),
                            _mm256_loadu_si256(reinterpret_cast<const __m256i*>(src + i)));
    _mm256_storeu_si256(reinterpret_cast<__m256i*>(dst + n - 8),
                        _mm256_loadu_si256(reinterpret_cast<const __m256i*>(src + n - 8)));
}
#endif

void BlendRun(uint32_t* dst, const uint32_t* src, int n, uint32_t alpha) {
#if defined(TARN_EIGHT_WIDE)
    if (n >= 8 && HaveEightWide()) {
        if (alpha == 255) BlendEvenlyEight<false>(dst, src, n, alpha);
        else BlendEvenlyEight<true>(dst, src, n, alpha);
        return;
    }
#endif
    if (n >= 8) BlendRow<false>(dst, src, n, alpha);
    else BlendEvenly(dst, src, n, alpha);
}

void CopyRun(uint32_t* dst, const uint32_t* src, int n) {
#if defined(TARN_EIGHT_WIDE)
    if (n >= 8 && HaveEightWide()) {
        CopyEight(dst, src, n);
        return;
    }
#endif
    std::memcpy(dst, src, static_cast<size_t>(n) * sizeof(uint32_t));
}

// Pixels from..from+n-1 of a picture's row drawn forwards by its runs: the
// same pixels BlendRow would draw, with the clear ones skipped and the
// opaque ones copied.
void RunRow(uint32_t* dst, const uint32_t* line, const uint32_t* run, int from, int n, uint32_t alpha) {
    int start = 0, to = from + n;
    while (static_cast<int>(*run >> 2) <= from) start = static_cast<int>(*run++ >> 2);
    for (; start < to; start = static_cast<int>(*run++ >> 2)) {
        int a = std::max(start, from), b = std::min(static_cast<int>(*run >> 2), to);
        uint32_t kind = *run & 3;
        if (kind == kOpaqueRun && alpha == 255) CopyRun(dst + (a - from), line + a, b - a);
        else if (kind != kClearRun) BlendRun(dst + (a - from), line + a, b - a, alpha);
    }
}

// Pixels gathered from a picture for one row, before they are blended.
uint32_t gathered[kWidth];

// A coordinate pulled into a..b before it becomes an int.
inline int ClampToInt(double v, int a, int b) {
    if (!(v > a)) return a;  // also NaN
    if (v > b) return b;
    return static_cast<int>(v);
}

inline long long ClampLong(long long v, long long a, long long b) { return v < a ? a : v > b ? b : v; }

long long FloorDiv(long long a, long long b) {  // b > 0
    long long q = a / b;
    return (a % b != 0 && a < 0) ? q - 1 : q;
}
long long CeilDiv(long long a, long long b) { return -FloorDiv(-a, b); }  // b > 0

// floor and ceil without a call into the library, for the values of a row's
// set-up: exact, the same as std::floor and std::ceil, wherever a long long
// holds the value (further out, every double is a whole number already).
constexpr double kWholeBeyond = 4611686018427387904.0;  // 2^62
inline double FloorOf(double v) {
    if (!(v > -kWholeBeyond && v < kWholeBeyond)) return std::floor(v);
    double t = static_cast<double>(static_cast<long long>(v));
    return t > v ? t - 1 : t;
}
inline double CeilOf(double v) {
    if (!(v > -kWholeBeyond && v < kWholeBeyond)) return std::ceil(v);
    double t = static_cast<double>(static_cast<long long>(v));
    return t < v ? t + 1 : t;
}

constexpr double kFixed = 65536.0;
inline long long ToFixed(double v) { return static_cast<long long>(FloorOf(v * kFixed)); }
inline int Texel(long long fixed, int size) {
    long long i = fixed >> 16;
    return i < 0 ? 0 : i >= size ? size - 1 : static_cast<int>(i);
}

// A smoothed sample's four pixels and its position between them.
struct SmoothQuad {
    uint32_t texels[4];
    uint32_t fx, fy;
};

// The four pixels round a point (16.16, pixel centres at .5), each clamped
// into the picture's own rectangle so no neighbouring cell of its sheet shows.
inline SmoothQuad FetchQuad(const uint32_t* source, int pitch, int width, int height, long long u, long long v) {
    long long su = u - 32768, sv = v - 32768;
    long long x0 = su >> 16, y0 = sv >> 16;
    auto clampTo = [](long long i, int size) { return static_cast<int>(i < 0 ? 0 : i >= size ? size - 1 : i); };
    int xa = clampTo(x0, width), xb = clampTo(x0 + 1, width), ya = clampTo(y0, height), yb = clampTo(y0 + 1, height);
    return SmoothQuad{{source[static_cast<long>(ya) * pitch + xa], source[static_cast<long>(ya) * pitch + xb],
                       source[static_cast<long>(yb) * pitch + xa], source[static_cast<long>(yb) * pitch + xb]},
                      static_cast<uint32_t>((su >> 8) & 0xFF), static_cast<uint32_t>((sv >> 8) & 0xFF)};
}

// The four mixed by their distance. Colours are weighted by alpha, so the
// clear pixels round a picture leave no dark fringe.
inline uint32_t MixQuad(const SmoothQuad& q) {
    const uint32_t* texels = q.texels;
    const uint32_t fx = q.fx, fy = q.fy;
    const uint32_t weights[4] = {(256 - fx) * (256 - fy), fx * (256 - fy), (256 - fx) * fy, fx * fy};
    // Every sum below stays under 2^32: the weights total 65536, alphas and
    // colours are under 256.
    if ((texels[0] | texels[1] | texels[2] | texels[3]) >> 24 == 0) return 0;  // all four clear
    if ((texels[0] & texels[1] & texels[2] & texels[3]) >> 24 == 0xFF) {
        // All four opaque: the alpha sum is 255 * 65536, and dividing the
        // rounded, alpha-weighted colour by it is a shift of the plain one.
        uint32_t red = 0, green = 0, blue = 0;
        for (int k = 0; k < 4; ++k) {
            red += weights[k] * ((texels[k] >> 16) & 0xFF);
            green += weights[k] * ((texels[k] >> 8) & 0xFF);
            blue += weights[k] * (texels[k] & 0xFF);
        }
        return 0xFF000000u | (red + 32768) >> 16 << 16 | (green + 32768) >> 16 << 8 | (blue + 32768) >> 16;
    }
    uint32_t alpha = 0, red = 0, green = 0, blue = 0;
    for (int k = 0; k < 4; ++k) {
        uint32_t wa = weights[k] * (texels[k] >> 24);
        alpha += wa;
        red += wa * ((texels[k] >> 16) & 0xFF);
        green += wa * ((texels[k] >> 8) & 0xFF);
        blue += wa * (texels[k] & 0xFF);
    }
    uint32_t a = (alpha + 32768) >> 16;
    if (a == 0) return 0;
    // One division for three: a quotient under 256 from the reciprocal,
    // put right by the remainder so it is the exact one.
    const double inverse = 1.0 / alpha;
    auto divide = [&](uint32_t x) {
        uint32_t q = static_cast<uint32_t>(x * inverse);
        if (static_cast<uint64_t>(q + 1) * alpha <= x) ++q;
        else if (static_cast<uint64_t>(q) * alpha > x) --q;
        return q;
    };
    const uint32_t half = alpha / 2;
    return a << 24 | divide(red + half) << 16 | divide(green + half) << 8 | divide(blue + half);
}

uint32_t Bilinear(const uint32_t* source, int pitch, int width, int height, long long u, long long v) {
    return MixQuad(FetchQuad(source, pitch, width, height, u, v));
}

#if defined(TARN_EIGHT_WIDE)
// Eight samples at once, the same colours as MixQuad's to the bit: the same
// sums in 32-bit lanes, and each quotient estimated in single precision
// (within one of the exact one, as it is under 257 and the estimate's error
// is under 1e-4) and put right by the remainder.
__attribute__((target("avx2"), always_inline)) inline __m256i ExactQuotients(__m256i x, __m256i alpha, __m256 alphaF) {
    const __m256i low = _mm256_set1_epi32(0xFFFF);
    __m256 xF = _mm256_add_ps(_mm256_mul_ps(_mm256_cvtepi32_ps(_mm256_srli_epi32(x, 16)), _mm256_set1_ps(65536.0f)),
                              _mm256_cvtepi32_ps(_mm256_and_si256(x, low)));
    __m256i q = _mm256_cvttps_epi32(_mm256_div_ps(xF, alphaF));
    // A lane of alpha 0 comes out as 0 whatever its quotient says: keep it small.
    q = _mm256_min_epu32(q, _mm256_set1_epi32(256));
    const __m256i one = _mm256_set1_epi32(1);
    __m256i above = _mm256_mullo_epi32(_mm256_add_epi32(q, one), alpha);  // (q + 1) * alpha <= x: one more
    __m256i up = _mm256_cmpeq_epi32(_mm256_max_epu32(above, x), x);
    __m256i at = _mm256_mullo_epi32(q, alpha);  // q * alpha > x: one less
    __m256i down = _mm256_andnot_si256(_mm256_cmpeq_epi32(_mm256_max_epu32(at, x), x), _mm256_set1_epi32(-1));
    return _mm256_add_epi32(_mm256_sub_epi32(q, up), down);
}

__attribute__((target("avx2"))) void MixEightQuads(const uint32_t (&texels)[4][8], const uint32_t* fxs,
                                                   const uint32_t* fys, uint32_t* out) {
    const __m256i byte = _mm256_set1_epi32(0xFF), full = _mm256_set1_epi32(256);
    const __m256i fx = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(fxs));
    const __m256i fy = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(fys));
    const __m256i gx = _mm256_sub_epi32(full, fx), gy = _mm256_sub_epi32(full, fy);
    const __m256i weights[4] = {_mm256_mullo_epi32(gx, gy), _mm256_mullo_epi32(fx, gy), _mm256_mullo_epi32(gx, fy),
                                _mm256_mullo_epi32(fx, fy)};
    __m256i alpha = _mm256_setzero_si256(), red = alpha, green = alpha, blue = alpha;
    for (int k = 0; k < 4; ++k) {
        const __m256i t = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(texels[k]));
        const __m256i wa = _mm256_mullo_epi32(weights[k], _mm256_srli_epi32(t, 24));
        alpha = _mm256_add_epi32(alpha, wa);
        red = _mm256_add_epi32(red, _mm256_mullo_epi32(wa, _mm256_and_si256(_mm256_srli_epi32(t, 16), byte)));
        green = _mm256_add_epi32(green, _mm256_mullo_epi32(wa, _mm256_and_si256(_mm256_srli_epi32(t, 8), byte)));
        blue = _mm256_add_epi32(blue, _mm256_mullo_epi32(wa, _mm256_and_si256(t, byte)));
    }
    const __m256i a = _mm256_srli_epi32(_mm256_add_epi32(alpha, _mm256_set1_epi32(32768)), 16);
    const __m256i half = _mm256_srli_epi32(alpha, 1);
    // Alphas are under 2^24: exact in single precision. Alpha 0 is made 1 for the division only.
    const __m256 alphaF = _mm256_cvtepi32_ps(_mm256_max_epu32(alpha, _mm256_set1_epi32(1)));
    const __m256i r = ExactQuotients(_mm256_add_epi32(red, half), alpha, alphaF);
    const __m256i g = ExactQuotients(_mm256_add_epi32(green, half), alpha, alphaF);
    const __m256i b = ExactQuotients(_mm256_add_epi32(blue, half), alpha, alphaF);
    __m256i pixel = _mm256_or_si256(_mm256_or_si256(_mm256_slli_epi32(a, 24), _mm256_slli_epi32(r, 16)),
                                    _mm256_or_si256(_mm256_slli_epi32(g, 8), b));
    pixel = _mm256_andnot_si256(_mm256_cmpeq_epi32(a, _mm256_setzero_si256()), pixel);
    _mm256_storeu_si256(reinterpret_cast<__m256i*>(out), pixel);
}
#endif

// Smoothed samples into out[from..from+n-1], at the positions position(i,
// &u, &v) gives: eight at a time where the processor can.
template <typename Position>
void SampleSmoothed(const uint32_t* source, int pitch, int width, int height, int from, int n, uint32_t* out,
                    const Position& position) {
    int i = from;
    const int end = from + n;
#if defined(TARN_EIGHT_WIDE)
    if (n >= 8 && HaveEightWide()) {
        uint32_t texels[4][8], fxs[8], fys[8];
        for (; i + 8 <= end; i += 8) {
            for (int k = 0; k < 8; ++k) {
                long long u, v;
                position(i + k, &u, &v);
                const SmoothQuad q = FetchQuad(source, pitch, width, height, u, v);
                for (int t = 0; t < 4; ++t) texels[t][k] = q.texels[t];
                fxs[k] = q.fx;
                fys[k] = q.fy;
            }
            MixEightQuads(texels, fxs, fys, out + i);
        }
    }
#endif
    for (; i < end; ++i) {
        long long u, v;
        position(i, &u, &v);
        out[i] = Bilinear(source, pitch, width, height, u, v);
    }
}

// Narrows [from, to) to the steps i where (fixed + step * i) >> 16 lies in
// [0, size).
void InsideSteps(long long fixed, long long step, int size, int* from, int* to) {
    const long long lowest = 0, highest = (static_cast<long long>(size) << 16) - 1;
    long long a, b;  // the steps inside, a..b
    if (step > 0) {
        a = CeilDiv(lowest - fixed, step);
        b = FloorDiv(highest - fixed, step);
    } else if (step < 0) {
        a = CeilDiv(fixed - highest, -step);
        b = FloorDiv(fixed - lowest, -step);
    } else if (fixed >= lowest && fixed <= highest) {
        return;
    } else {
        *to = *from;
        return;
    }
    if (a > *from) *from = static_cast<int>(std::min<long long>(a, *to));
    if (b + 1 < *to) *to = static_cast<int>(std::max<long long>(b + 1, *from));
}

// The steps 0..n-1 of a row whose picture position (u, v) lies inside the
// picture are one stretch, inFrom..inTo-1 (both n when there are none): the
// same as InsideSteps on u and v. Usually only a pixel or two at each end
// lies outside, so they are walked; a longer walk leaves it to InsideSteps.
void InsideRow(long long u, long long du, long long v, long long dv, int width, int height, int n, int* inFrom,
               int* inTo) {
    constexpr int kLongestWalk = 8;
    auto inside = [&](int i) {
        long long pu = (u + du * i) >> 16, pv = (v + dv * i) >> 16;
        return pu >= 0 && pu < width && pv >= 0 && pv < height;
    };
    int from = 0, walked = 0;
    while (from < n && !inside(from) && walked < kLongestWalk) ++from, ++walked;
    if (from == n) {
        *inFrom = *inTo = n;
        return;
    }
    if (!inside(from)) {
        from = 0;
        int to = n;
        InsideSteps(u, du, width, &from, &to);
        InsideSteps(v, dv, height, &from, &to);
        if (from >= to) from = to = n;
        *inFrom = from;
        *inTo = to;
        return;
    }
    int to = n;
    walked = 0;
    while (!inside(to - 1)) {
        if (++walked > kLongestWalk) {
            InsideSteps(u, du, width, &from, &to);
            InsideSteps(v, dv, height, &from, &to);
            break;
        }
        --to;
    }
    *inFrom = from;
    *inTo = to;
}

// Narrows [lo, hi) to the px where a0 + a1 * px lies in [0, size): a row's
// crossing of one pair of the picture's edges. A pixel centre exactly on an
// edge falls inside on the left and top edges, whichever way it is turned.
void Restrict(double a0, double a1, int size, double* lo, double* hi) {
    constexpr double kEdge = 1e-7;
    double from = -kEdge, to = size - kEdge;
    if (a1 > 0) {
        *lo = std::max(*lo, (from - a0) / a1);
        *hi = std::min(*hi, (to - a0) / a1);
    } else if (a1 < 0) {
        *lo = std::max(*lo, (to - a0) / a1);
        *hi = std::min(*hi, (from - a0) / a1);
    } else if (!(a0 >= from && a0 < to)) {
        *hi = *lo;
    }
}

// --- The frame's draws, kept until the picture is needed ----------------------
//
// Most pixels of a busy frame are drawn over by a later opaque pixel: enemy
// pictures stacked hundreds deep, everything outside the playfield under the
// wall. So the draws are kept as they come, and only when the picture is
// needed (presented or read back) worked through: first from the last draw
// back to the first, each row noting which pixels later draws cover wholly
// (the opaque pixels of pictures and rectangles drawn at full alpha), and
// keeping for each draw the stretches of its rows that still show; then from
// the first draw on, each drawing only those stretches, exactly as it would
// have drawn them. A covered pixel's earlier values never show, so the
// picture is the same to the bit.

enum CallKind : uint8_t { kCallClear, kCallUpright, kCallTurned, kCallScaled, kCallStretch, kCallTriangle, kCallFill };

struct Call {
    CallKind kind = kCallClear;
    bool mirror = false;  // upright, turned, scaled: mirrored; stretched: flipped left to right
    bool flipY = false;   // stretched: flipped top to bottom
    uint32_t alpha = 255;
    // The screen box the draw may touch: rows top..bottom-1, columns left..right-1.
    int top = 0, bottom = 0, left = 0, right = 0;
    // The picture.
    const uint32_t* source = nullptr;
    int width = 0, height = 0, pitch = 0;
    bool smooth = false;              // sampled between pixels when scaled, turned or stretched
    const RunTable* table = nullptr;  // upright: its runs, when it has a table
    bool byRuns = false;              // upright: drawn by its runs
    // Upright and stretched: where the picture's top-left lands; stretched:
    // the size it is stretched to.
    long long originX = 0, originY = 0, targetWidth = 0, targetHeight = 0;
    // Turned: the centre, the turn, one over the scale, the steps along a
    // row, and the row-independent parts of a row's first position.
    double cx = 0, cy = 0, c = 0, s = 0, inverse = 0, dudx = 0, dvdx = 0, uAtLeft = 0, vAtLeft = 0;
    long long du = 0, dv = 0;
    // Scaled (turned by exactly 0): a row's stretch and first position
    // along it are the same on every row.
    int first = 0, end = 0;
    long long u = 0;
    // Triangle: its edges and the texture's planes.
    long long ea[3] = {}, eb[3] = {}, ex[3] = {}, ey[3] = {}, bias[3] = {};
    double x0 = 0, y0 = 0, u0 = 0, v0 = 0, dudy = 0, dvdy = 0;
    // Fill.
    uint32_t color = 0;
    // Its showing stretches: spans[firstSpan] up to spans[endSpan].
    uint32_t firstSpan = 0, endSpan = 0;

    void SetBox(long long x0, long long x1, long long y0, long long y1) {
        left = static_cast<int>(x0);
        right = static_cast<int>(x1);
        top = static_cast<int>(y0);
        bottom = static_cast<int>(y1);
    }
};

// A stretch of a row that shows: y << 20 | x0 << 10 | x1, for x0..x1-1.
inline uint32_t PackSpan(int y, int x0, int x1) {
    return static_cast<uint32_t>(y) << 20 | static_cast<uint32_t>(x0) << 10 | static_cast<uint32_t>(x1);
}
inline int SpanRow(uint32_t span) { return static_cast<int>(span >> 20); }
inline int SpanFrom(uint32_t span) { return static_cast<int>(span >> 10 & 1023); }
inline int SpanTo(uint32_t span) { return static_cast<int>(span & 1023); }

std::vector<Call> calls;
std::vector<uint32_t> spans;
// Past this many kept draws (frames not presented pile up) they are drawn.
constexpr size_t kMostCalls = size_t{1} << 16;
// A covered gap this short between two showing stretches is drawn over
// rather than starting another stretch.
constexpr int kShortestGap = 8;

// The pixels later draws cover wholly, a bit each; and for each band of
// eight rows, how many of its rows have each word wholly covered, so that a
// draw can pass over eight covered rows at once.
constexpr int kWords = (kWidth + 63) / 64;
constexpr int kBandRows = 8;
uint64_t covered[kHeight][kWords];
uint8_t fullInBand[kHeight / kBandRows][kWords];

inline void CoverWord(int y, int w, uint64_t bits) {
    uint64_t& word = covered[y][w];
    if (word == ~0ull) return;
    word |= bits;
    if (word == ~0ull) ++fullInBand[y / kBandRows][w];
}

inline void Cover(int y, int a, int b) {  // a < b
    int wa = a >> 6, wb = (b - 1) >> 6;
    uint64_t first = ~0ull << (a & 63), last = ~0ull >> (63 - ((b - 1) & 63));
    if (wa == wb) {
        CoverWord(y, wa, first & last);
        return;
    }
    CoverWord(y, wa, first);
    for (int w = wa + 1; w < wb; ++w) CoverWord(y, w, ~0ull);
    CoverWord(y, wb, last);
}

// A draw's columns a..b-1 as words of the coverage rows.
struct ColumnWords {
    int first, last;             // words
    uint64_t firstMask, lastMask;  // the draw's bits of the first and last word
    ColumnWords(int a, int b)
        : first(a >> 6), last((b - 1) >> 6), firstMask(~0ull << (a & 63)), lastMask(~0ull >> (63 - ((b - 1) & 63))) {
        if (first == last) firstMask = lastMask = firstMask & lastMask;
    }
};

// The showing stretches of row y within the draw's columns: the runs of
// clear bits, a word at a time. False when none shows.
inline bool KeepShowing(const uint64_t* row, int y, const ColumnWords& words) {
    // Most rows of a busy frame are wholly covered: tell those first.
    uint64_t showing = ~row[words.first] & words.firstMask;
    for (int w = words.first + 1; w < words.last; ++w) showing |= ~row[w];
    if (words.last != words.first) showing |= ~row[words.last] & words.lastMask;
    if (showing == 0) return false;
    int openFrom = -1, openTo = -1;  // the stretch not yet kept
    for (int w = words.first; w <= words.last; ++w) {
        uint64_t show = ~row[w] & (w == words.first ? words.firstMask : ~0ull) & (w == words.last ? words.lastMask : ~0ull);
        while (show) {
            int from = __builtin_ctzll(show);
            uint64_t rest = ~show & (~0ull << from);
            int to = rest ? __builtin_ctzll(rest) : 64;
            show = to == 64 ? 0 : show & (~0ull << to);
            from += w << 6;
            to += w << 6;
            if (openFrom >= 0 && from - openTo < kShortestGap) {
                openTo = to;
                continue;
            }
            if (openFrom >= 0) spans.push_back(PackSpan(y, openFrom, openTo));
            openFrom = from;
            openTo = to;
        }
    }
    if (openFrom >= 0) spans.push_back(PackSpan(y, openFrom, openTo));
    return true;
}

// Whether the draw's words are wholly covered on all eight rows of a band.
inline bool BandCovered(int band, const ColumnWords& words) {
    for (int w = words.first; w <= words.last; ++w)
        if (fullInBand[band][w] != kBandRows) return false;
    return true;
}

// Narrows [lo, hi] to the px where from <= a0 + a1 * px <= to.
void Between(double a0, double a1, double from, double to, double* lo, double* hi) {
    if (a1 > 0) {
        *lo = std::max(*lo, (from - a0) / a1);
        *hi = std::min(*hi, (to - a0) / a1);
    } else if (a1 < 0) {
        *lo = std::max(*lo, (to - a0) / a1);
        *hi = std::min(*hi, (from - a0) / a1);
    } else if (!(a0 >= from && a0 <= to)) {
        *hi = *lo - 1;
    }
}

// A turned or scaled draw at full alpha covers the pixels of row y whose
// centres fall well inside its picture's opaque core: the picture position
// a pixel takes is its centre's, turned back, to within a hundredth of a
// pixel, so a margin of one and a half keeps clear of the core's edges.
void CoverCore(const Call& call, int y) {
    constexpr double kMargin = 1.5;
    const RunTable& table = *call.table;
    double coreLeft = table.coreLeft, coreRight = table.coreRight;
    if (call.mirror) {
        coreLeft = call.width - table.coreRight;
        coreRight = call.width - table.coreLeft;
    }
    double dy = y + 0.5 - call.cy;
    double u0 = (call.uAtLeft + dy * call.s) * call.inverse + call.width * 0.5;
    double v0 = (call.vAtLeft + dy * call.c) * call.inverse + call.height * 0.5;
    double lo = call.left, hi = call.right - 1;
    Between(u0, call.dudx, coreLeft + kMargin, coreRight - kMargin, &lo, &hi);
    Between(v0, call.dvdx, table.coreTop + kMargin, table.coreBottom - kMargin, &lo, &hi);
    if (!(lo <= hi)) return;
    int a = static_cast<int>(std::ceil(lo)), b = static_cast<int>(std::floor(hi)) + 1;
    if (a < b) Cover(y, a, b);
}

// A stretched draw at full alpha covers the pixels of row y that take a
// pixel of its picture's opaque core: target pixel x (from the left edge)
// takes column (2x + 1) w / 2tw, so the columns lo..hi-1 are taken by x
// from ceil((ceil(2 lo tw / w) - 1) / 2) to floor((floor((2 hi tw - 1) / w) - 1) / 2).
void CoverStretchedCore(const Call& call, int y) {
    const RunTable& table = *call.table;
    long long coreLeft = table.coreLeft, coreRight = table.coreRight;
    long long coreTop = table.coreTop, coreBottom = table.coreBottom;
    if (call.mirror) {
        coreLeft = call.width - table.coreRight;
        coreRight = call.width - table.coreLeft;
    }
    if (call.flipY) {
        coreTop = call.height - table.coreBottom;
        coreBottom = call.height - table.coreTop;
    }
    long long sy = ((y - call.originY) * 2 + 1) * call.height / (call.targetHeight * 2);
    if (sy < coreTop || sy >= coreBottom) return;
    const long long w = call.width, tw = call.targetWidth;
    long long first = CeilDiv(CeilDiv(2 * coreLeft * tw, w) - 1, 2);
    long long last = FloorDiv(FloorDiv(2 * coreRight * tw - 1, w) - 1, 2);
    long long a = std::max<long long>(first + call.originX, call.left);
    long long b = std::min<long long>(last + 1 + call.originX, call.right);
    if (a < b) Cover(y, static_cast<int>(a), static_cast<int>(b));
}

// What a draw covers wholly in row y: nothing unless it is at full alpha.
void CoverRow(const Call& call, int y) {
    if (call.alpha != 255) return;
    if (call.kind == kCallFill) {
        Cover(y, call.left, call.right);
        return;
    }
    if (!call.table) return;
    // Sampled between pixels, even an opaque core's edge may mix in a clear
    // neighbour: a smoothed picture covers nothing but upright.
    if (call.smooth && call.kind != kCallUpright) return;
    if (call.kind == kCallTurned || call.kind == kCallScaled) {
        CoverCore(call, y);
        return;
    }
    if (call.kind == kCallStretch) {
        CoverStretchedCore(call, y);
        return;
    }
    if (call.kind != kCallUpright) return;
    const RunTable& table = *call.table;
    long long sy = y - call.originY;
    for (uint32_t k = table.solidRows[sy]; k < table.solidRows[sy + 1]; ++k) {
        long long a = table.solid[k] >> 16, b = table.solid[k] & 0xFFFF;
        if (call.mirror) {
            long long flipped = call.width - b;
            b = call.width - a;
            a = flipped;
        }
        a = std::max<long long>(a + call.originX, call.left);
        b = std::min<long long>(b + call.originX, call.right);
        if (a < b) Cover(y, static_cast<int>(a), static_cast<int>(b));
    }
}

// The showing stretches of every kept draw, last draw first.
void FindShowing(bool skipHidden) {
    spans.clear();
    if (!skipHidden) {
        for (Call& call : calls) {
            call.firstSpan = static_cast<uint32_t>(spans.size());
            for (int y = call.top; y < call.bottom; ++y) spans.push_back(PackSpan(y, call.left, call.right));
            call.endSpan = static_cast<uint32_t>(spans.size());
        }
        return;
    }
    std::memset(covered, 0, sizeof covered);
    std::memset(fullInBand, 0, sizeof fullInBand);
    for (size_t k = calls.size(); k-- > 0;) {
        Call& call = calls[k];
        call.firstSpan = static_cast<uint32_t>(spans.size());
        const ColumnWords words(call.left, call.right);
        for (int y = call.top; y < call.bottom;) {
            if (y % kBandRows == 0 && y + kBandRows <= call.bottom && BandCovered(y / kBandRows, words)) {
                y += kBandRows;
                continue;
            }
            // A row wholly covered already gains nothing from this draw's cover.
            if (KeepShowing(covered[y], y, words)) CoverRow(call, y);
            ++y;
        }
        call.endSpan = static_cast<uint32_t>(spans.size());
    }
}

// --- Drawing a kept draw's showing stretches, row by row ----------------------------

inline uint32_t* CanvasAt(int y, int x) { return canvas.data() + static_cast<long>(y) * kWidth + x; }

void UprightRow(const Call& call, int y, const uint32_t* rowSpans, int count) {
    long long sy = y - call.originY;
    const uint32_t* line = call.source + sy * call.pitch;
    for (int k = 0; k < count; ++k) {
        int a = SpanFrom(rowSpans[k]), n = SpanTo(rowSpans[k]) - a;
        int sx = static_cast<int>(a - call.originX);
        if (call.mirror) BlendRow<true>(CanvasAt(y, a), line + (call.width - 1 - sx), n, call.alpha);
        else if (call.byRuns)
            RunRow(CanvasAt(y, a), line, call.table->runs.data() + call.table->rows[sy], sx, n, call.alpha);
        else BlendRow<false>(CanvasAt(y, a), line + sx, n, call.alpha);
    }
}

// Blends gathered[first - rowStart ...] onto the part of each stretch
// within rowStart..rowEnd-1; gather(i, n) fills gathered[i..i+n-1] first.
template <typename Gather>
void GatheredRow(const Call& call, int y, const uint32_t* rowSpans, int count, int rowStart, int rowEnd,
                 const Gather& gather) {
    for (int k = 0; k < count; ++k) {
        int a = std::max(SpanFrom(rowSpans[k]), rowStart), b = std::min(SpanTo(rowSpans[k]), rowEnd);
        if (a >= b) continue;
        gather(a - rowStart, b - a);
        BlendRow<false>(CanvasAt(y, a), gathered + (a - rowStart), b - a, call.alpha);
    }
}

void TurnedRow(const Call& call, int py, const uint32_t* rowSpans, int count) {
    const int width = call.width, height = call.height;
    double dy = py + 0.5 - call.cy;
    double u0 = (call.uAtLeft + dy * call.s) * call.inverse + width * 0.5;
    double v0 = (call.vAtLeft + dy * call.c) * call.inverse + height * 0.5;
    double lo = call.left, hi = call.right;
    Restrict(u0, call.dudx, width, &lo, &hi);
    Restrict(v0, call.dvdx, height, &lo, &hi);
    if (!(lo < hi)) return;
    int first = static_cast<int>(CeilOf(lo)), end = static_cast<int>(CeilOf(hi));
    if (first >= end) return;
    const long long du = call.du, dv = call.dv;
    long long u = ToFixed(u0 + call.dudx * first), v = ToFixed(v0 + call.dvdx * first);
    if (call.smooth) {
        const long long mirrored = static_cast<long long>(width) << 16;
        GatheredRow(call, py, rowSpans, count, first, end, [&](int from, int n) {
            SampleSmoothed(call.source, call.pitch, width, height, from, n, gathered, [&](int i, long long* pu, long long* pv) {
                *pu = call.mirror ? mirrored - (u + du * i) : u + du * i;
                *pv = v + dv * i;
            });
        });
        return;
    }
    // Only the few pixels at the ends whose centres round just outside the
    // picture are pulled back onto its edge; the rest need no test.
    int inFrom, inTo;
    InsideRow(u, du, v, dv, width, height, end - first, &inFrom, &inTo);
    const uint32_t* source = call.source;
    const long pitch = call.pitch;
    const bool mirror = call.mirror;
    auto edge = [&](int i) {
        int sx = Texel(u + du * i, width);
        if (mirror) sx = width - 1 - sx;
        gathered[i] = source[static_cast<long>(Texel(v + dv * i, height)) * pitch + sx];
    };
    GatheredRow(call, py, rowSpans, count, first, end, [&](int from, int n) {
        int to = from + n;
        int a = std::min(std::max(from, inFrom), to), b = std::max(std::min(to, inTo), a);
        for (int i = from; i < a; ++i) edge(i);
        long long pu = u + du * a, pv = v + dv * a;
        if (mirror) {
            const uint32_t* right = source + (width - 1);
            for (int i = a; i < b; ++i, pu += du, pv += dv) gathered[i] = right[(pv >> 16) * pitch - (pu >> 16)];
        } else {
            for (int i = a; i < b; ++i, pu += du, pv += dv) gathered[i] = source[(pv >> 16) * pitch + (pu >> 16)];
        }
        for (int i = b; i < to; ++i) edge(i);
    });
}

// Scaled but not turned: every row takes the same picture columns.
int scaledColumns[kWidth];

void ScaledColumns(const Call& call) {
    for (int i = 0; i < call.end - call.first; ++i) {
        int sx = Texel(call.u + call.du * i, call.width);
        scaledColumns[i] = call.mirror ? call.width - 1 - sx : sx;
    }
}

void ScaledRow(const Call& call, int py, const uint32_t* rowSpans, int count) {
    double dy = py + 0.5 - call.cy;
    double v0 = (call.vAtLeft + dy * call.c) * call.inverse + call.height * 0.5;
    // The row's stretch and steps along it are the same on every row (the
    // turn's sine is 0); only whether the row lies on the picture differs.
    double lo = call.left, hi = call.right;
    Restrict(v0, call.dvdx, call.height, &lo, &hi);
    if (!(lo < hi)) return;
    const uint32_t* line = call.source + static_cast<long>(Texel(ToFixed(v0 + call.dvdx * call.first), call.height)) * call.pitch;
    GatheredRow(call, py, rowSpans, count, call.first, call.end, [&](int from, int n) {
        for (int i = from; i < from + n; ++i) gathered[i] = line[scaledColumns[i]];
    });
}

// Stretched upright: the picture column of each screen column.
int stretchColumns[kWidth];

void StretchColumns(const Call& call) {
    for (long long x = call.left; x < call.right; ++x) {
        int sx = static_cast<int>(((x - call.originX) * 2 + 1) * call.width / (call.targetWidth * 2));
        stretchColumns[x] = call.mirror ? call.width - 1 - sx : sx;
    }
}

void StretchRow(const Call& call, int y, const uint32_t* rowSpans, int count) {
    if (call.smooth) {
        // Each target pixel takes the picture's colour at its centre.
        long long v = ((y - call.originY) * 2 + 1) * call.height * 32768 / call.targetHeight;
        if (call.flipY) v = (static_cast<long long>(call.height) << 16) - v;
        GatheredRow(call, y, rowSpans, count, call.left, call.right, [&](int from, int n) {
            SampleSmoothed(call.source, call.pitch, call.width, call.height, from, n, gathered,
                           [&](int i, long long* pu, long long* pv) {
                               long long u = ((call.left + i - call.originX) * 2 + 1) * call.width * 32768 / call.targetWidth;
                               *pu = call.mirror ? (static_cast<long long>(call.width) << 16) - u : u;
                               *pv = v;
                           });
        });
        return;
    }
    int sy = static_cast<int>(((y - call.originY) * 2 + 1) * call.height / (call.targetHeight * 2));
    if (call.flipY) sy = call.height - 1 - sy;
    const uint32_t* line = call.source + static_cast<long>(sy) * call.pitch;
    GatheredRow(call, y, rowSpans, count, call.left, call.right, [&](int from, int n) {
        for (int i = from; i < from + n; ++i) gathered[i] = line[stretchColumns[call.left + i]];
    });
}

void TriangleRow(const Call& call, int py, const uint32_t* rowSpans, int count) {
    long long lo = call.left, hi = call.right - 1;
    long long cy = 2LL * py + 1;
    for (int e = 0; e < 3 && lo <= hi; ++e) {
        // E as a function of px: K px + M.
        long long k = 2 * call.ea[e];
        long long m = call.ea[e] * (1 - call.ex[e]) + call.eb[e] * (cy - call.ey[e]);
        if (k > 0) lo = std::max(lo, CeilDiv(call.bias[e] - m, k));
        else if (k < 0) hi = std::min(hi, FloorDiv(m - call.bias[e], -k));
        else if (m < call.bias[e]) hi = lo - 1;
    }
    if (lo > hi) return;
    double fx = static_cast<double>(lo) + 0.5 - call.x0;
    double fy = py + 0.5 - call.y0;
    long long u = ToFixed(call.u0 + call.dudx * fx + call.dudy * fy);
    long long v = ToFixed(call.v0 + call.dvdx * fx + call.dvdy * fy);
    const uint32_t* source = call.source;
    GatheredRow(call, py, rowSpans, count, static_cast<int>(lo), static_cast<int>(hi + 1), [&](int from, int n) {
        long long pu = u + call.du * from, pv = v + call.dv * from;
        if (call.smooth) {
            SampleSmoothed(source, call.pitch, call.width, call.height, from, n, gathered,
                           [&](int i, long long* su, long long* sv) {
                               *su = pu + call.du * (i - from);
                               *sv = pv + call.dv * (i - from);
                           });
            return;
        }
        for (int i = from; i < from + n; ++i, pu += call.du, pv += call.dv)
            gathered[i] = source[static_cast<long>(Texel(pv, call.height)) * call.pitch + Texel(pu, call.width)];
    });
}

void FillRow(const Call& call, int y, const uint32_t* rowSpans, int count) {
    for (int k = 0; k < count; ++k) {
        uint32_t* row = CanvasAt(y, 0);
        int a = SpanFrom(rowSpans[k]), b = SpanTo(rowSpans[k]);
        if (call.alpha == 255) std::fill(row + a, row + b, call.color);
        else
            for (int x = a; x < b; ++x) row[x] = Blend(call.color, row[x], call.alpha);
    }
}

void DrawCall(const Call& call) {
    if (call.firstSpan == call.endSpan) return;
    void (*row)(const Call&, int, const uint32_t*, int) = nullptr;
    switch (call.kind) {
        case kCallClear:
        case kCallFill: row = FillRow; break;
        case kCallUpright: row = UprightRow; break;
        case kCallTurned: row = TurnedRow; break;
        case kCallScaled: ScaledColumns(call); row = ScaledRow; break;
        case kCallStretch: StretchColumns(call); row = StretchRow; break;
        case kCallTriangle: row = TriangleRow; break;
    }
    for (uint32_t k = call.firstSpan; k < call.endSpan;) {
        uint32_t same = k + 1;
        while (same < call.endSpan && SpanRow(spans[same]) == SpanRow(spans[k])) ++same;
        row(call, SpanRow(spans[k]), spans.data() + k, static_cast<int>(same - k));
        k = same;
    }
}

// Draws what was kept onto the canvas.
void DrawKept() {
    if (calls.empty()) return;
    if (canvas.empty()) {
        calls.clear();
        return;
    }
    FindShowing(platformSeams.drawEveryPixel == 0);
    for (const Call& call : calls) DrawCall(call);
    calls.clear();
}

void Keep(const Call& call) {
    if (calls.size() >= kMostCalls) DrawKept();
    calls.push_back(call);
}

Call PictureCall(CallKind kind, const PixelView& picture, int alpha) {
    Call call;
    call.kind = kind;
    call.alpha = static_cast<uint32_t>(alpha);
    call.source = Origin(picture);
    call.width = picture.rect.w;
    call.height = picture.rect.h;
    call.pitch = picture.pitch;
    call.smooth = picture.smooth != 0;
    return call;
}

// A picture whose top-left pixel lands at (left, top), maybe mirrored,
// showing within x0..x1-1 by y0..y1-1.
void KeepUpright(const PixelView& picture, long long left, long long top, long long x0, long long x1, long long y0,
                 long long y1, bool mirror, int alpha) {
    Call call = PictureCall(kCallUpright, picture, alpha);
    call.mirror = mirror;
    call.originX = left;
    call.originY = top;
    call.SetBox(x0, x1, y0, y1);
    call.table = RunsOf(call.source, call.width, call.height, call.pitch);
    call.byRuns = call.table && !mirror && x1 - x0 >= kNarrowestRunDraw;
    Keep(call);
}

// One triangle of a quad; u, v in the picture's pixels at each corner.
void KeepTriangle(const PixelView& picture, const long long* xs, const long long* ys, const double* us,
                  const double* vs, int alpha) {
    long long area = (xs[1] - xs[0]) * (ys[2] - ys[0]) - (ys[1] - ys[0]) * (xs[2] - xs[0]);
    if (area == 0) return;
    Call call = PictureCall(kCallTriangle, picture, alpha);
    // The texture's planes, from the corners as given.
    double d = static_cast<double>(area);
    double x1 = static_cast<double>(xs[1] - xs[0]), y1 = static_cast<double>(ys[1] - ys[0]);
    double x2 = static_cast<double>(xs[2] - xs[0]), y2 = static_cast<double>(ys[2] - ys[0]);
    call.dudx = ((us[1] - us[0]) * y2 - (us[2] - us[0]) * y1) / d;
    call.dudy = ((us[2] - us[0]) * x1 - (us[1] - us[0]) * x2) / d;
    call.dvdx = ((vs[1] - vs[0]) * y2 - (vs[2] - vs[0]) * y1) / d;
    call.dvdy = ((vs[2] - vs[0]) * x1 - (vs[1] - vs[0]) * x2) / d;

    // Edges of the triangle turned one way, in doubled coordinates so pixel
    // centres are whole numbers: E = A (X - Xa) + B (Y - Ya) >= bias inside.
    int order[3] = {0, 1, 2};
    if (area < 0) std::swap(order[1], order[2]);
    for (int e = 0; e < 3; ++e) {
        int a = order[e], b = order[(e + 1) % 3];
        call.ea[e] = -(ys[b] - ys[a]) * 2;
        call.eb[e] = (xs[b] - xs[a]) * 2;
        call.ex[e] = xs[a] * 2;
        call.ey[e] = ys[a] * 2;
        // A centre on an edge shared by two triangles belongs to just one.
        call.bias[e] = (call.ea[e] > 0 || (call.ea[e] == 0 && call.eb[e] > 0)) ? 0 : 1;
    }
    long long minX = std::min({xs[0], xs[1], xs[2]}), maxX = std::max({xs[0], xs[1], xs[2]});
    long long minY = std::min({ys[0], ys[1], ys[2]}), maxY = std::max({ys[0], ys[1], ys[2]});
    call.top = static_cast<int>(ClampLong(minY, 0, kHeight));
    call.bottom = static_cast<int>(ClampLong(maxY + 1, 0, kHeight));
    call.left = static_cast<int>(ClampLong(minX, 0, kWidth));
    call.right = static_cast<int>(ClampLong(maxX, -1, kWidth - 1)) + 1;
    if (call.top >= call.bottom || call.left >= call.right) return;
    call.x0 = static_cast<double>(xs[0]);
    call.y0 = static_cast<double>(ys[0]);
    call.u0 = us[0];
    call.v0 = vs[0];
    call.du = ToFixed(call.dudx);
    call.dv = ToFixed(call.dvdx);
    Keep(call);
}

// An upright rectangle, maybe mirrored either way: a stretched copy. Each
// target pixel takes the picture pixel under its centre.
void KeepStretch(const PixelView& picture, long long left, long long top, long long targetWidth,
                 long long targetHeight, bool flipX, bool flipY, int alpha) {
    long long x0 = std::max(0LL, left), x1 = std::min<long long>(kWidth, left + targetWidth);
    long long y0 = std::max(0LL, top), y1 = std::min<long long>(kHeight, top + targetHeight);
    if (x0 >= x1 || y0 >= y1) return;
    Call call = PictureCall(kCallStretch, picture, alpha);
    call.mirror = flipX;
    call.flipY = flipY;
    call.originX = left;
    call.originY = top;
    call.targetWidth = targetWidth;
    call.targetHeight = targetHeight;
    call.SetBox(x0, x1, y0, y1);
    // Stretched, even a core one pixel wide can hide a wide stretch.
    if (alpha == 255) {
        const RunTable* table = RunsOf(call.source, call.width, call.height, call.pitch);
        if (table && table->coreLeft < table->coreRight) call.table = table;
    }
    Keep(call);
}

void KeepFill(long long x1, long long y1, long long x2, long long y2, uint32_t color, uint32_t alpha) {
    x1 = ClampLong(x1, 0, kWidth);
    x2 = ClampLong(x2, 0, kWidth);
    y1 = ClampLong(y1, 0, kHeight);
    y2 = ClampLong(y2, 0, kHeight);
    if (x1 >= x2 || y1 >= y2) return;
    Call call;
    call.kind = kCallFill;
    call.alpha = alpha;
    call.color = color;
    call.SetBox(x1, x2, y1, y2);
    Keep(call);
}

}  // namespace

bool SoftDrawingOn() { return softOn; }

void StartSoftDrawing() {
    calls.clear();
    canvas.assign(static_cast<size_t>(kWidth) * kHeight, kOpaqueBlack);
    softOn = true;
}

void StopSoftDrawing() {
    softOn = false;
    calls.clear();
    std::vector<uint32_t>().swap(canvas);
    SoftForgetPictures();
}

void SoftForgetPictures() {
    DrawKept();  // the kept draws still point at the pictures' pixels
    std::unordered_map<RunKey, RunTable, RunKeyHash>().swap(runTables);
    runTableBytes = 0;
}

void SoftClear() {
    // Nothing drawn before a clear shows.
    calls.clear();
    Call call;
    call.kind = kCallClear;
    call.color = kOpaqueBlack;
    call.SetBox(0, kWidth, 0, kHeight);
    Keep(call);
}

void SoftUpload(SDL_Texture* backBuffer) {
    DrawKept();
    if (backBuffer) SDL_UpdateTexture(backBuffer, nullptr, canvas.data(), kWidth * 4);
}

void SoftRead(std::vector<uint32_t>* pixels) {
    DrawKept();
    *pixels = canvas;
}

void SoftDrawImage(const PixelView& picture, int x, int y, int alpha) {
    long long x0 = std::max<long long>(0, x), x1 = std::min<long long>(kWidth, static_cast<long long>(x) + picture.rect.w);
    long long y0 = std::max<long long>(0, y), y1 = std::min<long long>(kHeight, static_cast<long long>(y) + picture.rect.h);
    if (x0 >= x1 || y0 >= y1) return;
    KeepUpright(picture, x, y, x0, x1, y0, y1, false, alpha);
}

void SoftDrawTurned(const PixelView& picture, int x, int y, double scale, double radians, int mirror, int alpha) {
    if (!std::isfinite(scale) || !std::isfinite(radians) || scale == 0.0) return;
    double degrees = radians * 180.0 / kGamePi;
    // A negative scale turns the picture half round, as scaling by -1 does.
    if (scale < 0) {
        scale = -scale;
        degrees += 180.0;
    }
    // Far smaller than a pixel: nothing to see, and the steps would overflow.
    if (scale < 1.0 / (1 << 28)) return;
    int width = picture.rect.w, height = picture.rect.h;
    if (degrees == 0.0 && scale == 1.0) {
        // Upright at its own size: a straight copy, maybe mirrored, onto the
        // pixels whose centres the picture covers.
        long long left = static_cast<long long>(x) - (width + 1) / 2, top = static_cast<long long>(y) - (height + 1) / 2;
        long long x0 = std::max(0LL, left), x1 = std::min<long long>(kWidth, left + width);
        long long y0 = std::max(0LL, top), y1 = std::min<long long>(kHeight, top + height);
        if (x0 >= x1 || y0 >= y1) return;
        KeepUpright(picture, left, top, x0, x1, y0, y1, mirror != 0, alpha);
        return;
    }
    double theta = degrees * kPi / 180.0;
    double c = std::cos(theta), s = std::sin(theta);
    double halfWidth = width * scale / 2, halfHeight = height * scale / 2;
    double reachX = std::fabs(halfWidth * c) + std::fabs(halfHeight * s);
    double reachY = std::fabs(halfWidth * s) + std::fabs(halfHeight * c);
    double cx = x, cy = y;
    int top = ClampToInt(std::floor(cy - reachY - 1), 0, kHeight);
    int bottom = ClampToInt(std::ceil(cy + reachY + 1), 0, kHeight);
    int left = ClampToInt(std::floor(cx - reachX - 1), 0, kWidth);
    int right = ClampToInt(std::ceil(cx + reachX + 1), 0, kWidth);
    if (top >= bottom || left >= right) return;

    // The picture position under a screen point: turned back, then unscaled.
    // A smoothed picture samples between pixels along its rows: it goes the turned way.
    Call call = PictureCall(s == 0.0 && picture.smooth == 0 ? kCallScaled : kCallTurned, picture, alpha);
    call.mirror = mirror != 0;
    call.cx = cx;
    call.cy = cy;
    call.c = c;
    call.s = s;
    call.inverse = 1.0 / scale;
    call.dudx = c * call.inverse;
    call.dvdx = -s * call.inverse;
    call.du = ToFixed(call.dudx);
    call.dv = ToFixed(call.dvdx);
    call.uAtLeft = (0.5 - cx) * c;
    call.vAtLeft = -(0.5 - cx) * s;
    call.SetBox(left, right, top, bottom);
    // Its opaque core hides what lies beneath; at scales this far from 1 the
    // picture positions are too coarse or too far out to lean on.
    if (alpha == 255 && scale >= 1.0 / 16 && scale <= 16) {
        const RunTable* table = RunsOf(call.source, width, height, call.pitch);
        if (table && table->coreRight - table->coreLeft > 3 && table->coreBottom - table->coreTop > 3) call.table = table;
    }
    if (call.kind == kCallScaled) {
        // With a sine of 0 a row's u does not depend on the row: its stretch
        // along the row and first position are worked out once.
        double u0 = (call.uAtLeft + (0.5 - cy) * s) * call.inverse + width * 0.5;
        double lo = left, hi = right;
        Restrict(u0, call.dudx, width, &lo, &hi);
        if (!(lo < hi)) return;
        call.first = static_cast<int>(CeilOf(lo));
        call.end = static_cast<int>(CeilOf(hi));
        if (call.first >= call.end) return;
        call.u = ToFixed(u0 + call.dudx * call.first);
        call.left = call.first;
        call.right = call.end;
    }
    Keep(call);
}

void SoftDrawQuad(const PixelView& picture, const int corners[8], int alpha) {
    // Beyond this every quad is off screen or absurd; within it, the edge
    // arithmetic cannot overflow.
    constexpr long long kFar = 1LL << 24;
    long long xs[4], ys[4];
    for (int i = 0; i < 4; ++i) {
        xs[i] = ClampLong(corners[2 * i], -kFar, kFar);
        ys[i] = ClampLong(corners[2 * i + 1], -kFar, kFar);
    }
    if (xs[0] == xs[3] && xs[1] == xs[2] && ys[0] == ys[1] && ys[2] == ys[3]) {
        long long w = xs[1] - xs[0], h = ys[3] - ys[0];
        if (w == 0 || h == 0) return;
        KeepStretch(picture, std::min(xs[0], xs[1]), std::min(ys[0], ys[3]), w < 0 ? -w : w, h < 0 ? -h : h, w < 0,
                    h < 0, alpha);
        return;
    }
    double w = picture.rect.w, h = picture.rect.h;
    // The picture's corners TL, TR, BR, BL onto the four points.
    const double us[4] = {0, w, w, 0}, vs[4] = {0, 0, h, h};
    static constexpr int kTriangles[2][3] = {{0, 1, 2}, {0, 2, 3}};
    for (const auto& t : kTriangles) {
        long long tx[3] = {xs[t[0]], xs[t[1]], xs[t[2]]}, ty[3] = {ys[t[0]], ys[t[1]], ys[t[2]]};
        double tu[3] = {us[t[0]], us[t[1]], us[t[2]]}, tv[3] = {vs[t[0]], vs[t[1]], vs[t[2]]};
        KeepTriangle(picture, tx, ty, tu, tv, alpha);
    }
}

void SoftDrawRectangle(int x1, int y1, int x2, int y2, uint32_t color, int fill, int alpha) {
    if (x2 <= x1 || y2 <= y1 || alpha <= 0) return;
    uint32_t rgb = kOpaqueBlack | (color & 0xFFFFFFu);
    uint32_t a = static_cast<uint32_t>(std::min(alpha, 255));
    if (fill) {
        KeepFill(x1, y1, x2, y2, rgb, a);
        return;
    }
    // The outline: each of its pixels once, so a blended corner is no darker.
    long long left = x1, top = y1, right = x2, bottom = y2;
    KeepFill(left, top, right, top + 1, rgb, a);
    if (bottom - top > 1) KeepFill(left, bottom - 1, right, bottom, rgb, a);
    KeepFill(left, top + 1, left + 1, bottom - 1, rgb, a);
    if (right - left > 1) KeepFill(right - 1, top + 1, right, bottom - 1, rgb, a);
}
