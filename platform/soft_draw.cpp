// The game's picture drawn on the CPU into a 640 x 480 array: plain and
// turned sprites, quads as two affine triangles, rectangles, all with nearest
// sampling and the blend alpha. Inner loops are integer: fixed-point 16.16
// source positions, and spans worked out once a row so no pixel is tested
// against the picture's edges.
#include "platform/soft_draw.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <unordered_map>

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
// Narrower draws blend straight away: looking their table up costs more.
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
// the picture got no table (past the limit).
struct RunTable {
    std::vector<uint32_t> rows;
    std::vector<uint32_t> runs;
};
std::unordered_map<RunKey, RunTable, RunKeyHash> runTables;
size_t runTableBytes = 0;

inline uint32_t KindOf(uint32_t pixel) {
    uint32_t a = pixel >> 24;
    return a == 0 ? kClearRun : a == 255 ? kOpaqueRun : kMixedRun;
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
}

// The picture's table, or nullptr when it has none.
const RunTable* RunsOf(const uint32_t* origin, int width, int height, int pitch) {
    auto [entry, added] = runTables.try_emplace(RunKey{origin, width, height});
    if (added && runTableBytes < kRunTableBytes) {
        BuildRuns(origin, width, height, pitch, &entry->second);
        runTableBytes += (entry->second.rows.size() + entry->second.runs.size()) * sizeof(uint32_t);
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

// Rows y0..y1-1 of the screen from a picture whose top-left pixel lands at
// (left, top), unmirrored, within x0..x1-1.
void UprightRows(const PixelView& picture, long long left, long long top, long long x0, long long x1, long long y0,
                 long long y1, int alpha) {
    const uint32_t* source = Origin(picture);
    int n = static_cast<int>(x1 - x0);
    const RunTable* table = nullptr;
    if (n >= kNarrowestRunDraw) table = RunsOf(source, picture.rect.w, picture.rect.h, picture.pitch);
    int sx = static_cast<int>(x0 - left);
    for (long long row = y0; row < y1; ++row) {
        uint32_t* to = canvas.data() + row * kWidth + x0;
        long long sy = row - top;
        const uint32_t* line = source + sy * picture.pitch;
        if (table) RunRow(to, line, table->runs.data() + table->rows[sy], sx, n, static_cast<uint32_t>(alpha));
        else BlendRow<false>(to, line + sx, n, static_cast<uint32_t>(alpha));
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

constexpr double kFixed = 65536.0;
inline long long ToFixed(double v) { return static_cast<long long>(std::floor(v * kFixed)); }
inline int Texel(long long fixed, int size) {
    long long i = fixed >> 16;
    return i < 0 ? 0 : i >= size ? size - 1 : static_cast<int>(i);
}

// A smoothed picture's colour at a point (16.16, pixel centres at .5): the
// four pixels round it mixed by their distance, each clamped into the
// picture's own rectangle so no neighbouring cell of its sheet shows. Colours
// are weighted by alpha, so the clear pixels round a picture leave no dark
// fringe.
uint32_t Bilinear(const uint32_t* source, int pitch, int width, int height, long long u, long long v) {
    long long su = u - 32768, sv = v - 32768;
    long long x0 = su >> 16, y0 = sv >> 16;
    uint32_t fx = static_cast<uint32_t>((su >> 8) & 0xFF), fy = static_cast<uint32_t>((sv >> 8) & 0xFF);
    auto clampTo = [](long long i, int size) { return static_cast<int>(i < 0 ? 0 : i >= size ? size - 1 : i); };
    int xa = clampTo(x0, width), xb = clampTo(x0 + 1, width), ya = clampTo(y0, height), yb = clampTo(y0 + 1, height);
    const uint32_t texels[4] = {source[static_cast<long>(ya) * pitch + xa], source[static_cast<long>(ya) * pitch + xb],
                                source[static_cast<long>(yb) * pitch + xa], source[static_cast<long>(yb) * pitch + xb]};
    const uint32_t weights[4] = {(256 - fx) * (256 - fy), fx * (256 - fy), (256 - fx) * fy, fx * fy};
    uint64_t alpha = 0, red = 0, green = 0, blue = 0;
    for (int k = 0; k < 4; ++k) {
        uint64_t wa = static_cast<uint64_t>(weights[k]) * (texels[k] >> 24);
        alpha += wa;
        red += wa * ((texels[k] >> 16) & 0xFF);
        green += wa * ((texels[k] >> 8) & 0xFF);
        blue += wa * (texels[k] & 0xFF);
    }
    if (alpha == 0) return 0;
    uint32_t a = static_cast<uint32_t>((alpha + 32768) >> 16);
    if (a == 0) return 0;
    return a << 24 | static_cast<uint32_t>((red + alpha / 2) / alpha) << 16 |
           static_cast<uint32_t>((green + alpha / 2) / alpha) << 8 | static_cast<uint32_t>((blue + alpha / 2) / alpha);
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

// One triangle of a quad; u, v in the picture's pixels at each corner.
void Triangle(const PixelView& picture, const long long* xs, const long long* ys, const double* us, const double* vs,
              int alpha) {
    long long area = (xs[1] - xs[0]) * (ys[2] - ys[0]) - (ys[1] - ys[0]) * (xs[2] - xs[0]);
    if (area == 0) return;
    // The texture's planes, from the corners as given.
    double d = static_cast<double>(area);
    double x1 = static_cast<double>(xs[1] - xs[0]), y1 = static_cast<double>(ys[1] - ys[0]);
    double x2 = static_cast<double>(xs[2] - xs[0]), y2 = static_cast<double>(ys[2] - ys[0]);
    double dudx = ((us[1] - us[0]) * y2 - (us[2] - us[0]) * y1) / d;
    double dudy = ((us[2] - us[0]) * x1 - (us[1] - us[0]) * x2) / d;
    double dvdx = ((vs[1] - vs[0]) * y2 - (vs[2] - vs[0]) * y1) / d;
    double dvdy = ((vs[2] - vs[0]) * x1 - (vs[1] - vs[0]) * x2) / d;

    // Edges of the triangle turned one way, in doubled coordinates so pixel
    // centres are whole numbers: E = A (X - Xa) + B (Y - Ya) >= bias inside.
    int order[3] = {0, 1, 2};
    if (area < 0) std::swap(order[1], order[2]);
    long long ea[3], eb[3], ex[3], ey[3], bias[3];
    for (int e = 0; e < 3; ++e) {
        int a = order[e], b = order[(e + 1) % 3];
        ea[e] = -(ys[b] - ys[a]) * 2;
        eb[e] = (xs[b] - xs[a]) * 2;
        ex[e] = xs[a] * 2;
        ey[e] = ys[a] * 2;
        // A centre on an edge shared by two triangles belongs to just one.
        bias[e] = (ea[e] > 0 || (ea[e] == 0 && eb[e] > 0)) ? 0 : 1;
    }
    long long minX = std::min({xs[0], xs[1], xs[2]}), maxX = std::max({xs[0], xs[1], xs[2]});
    long long minY = std::min({ys[0], ys[1], ys[2]}), maxY = std::max({ys[0], ys[1], ys[2]});
    int top = static_cast<int>(ClampLong(minY, 0, kHeight)), bottom = static_cast<int>(ClampLong(maxY + 1, 0, kHeight));
    long long left = ClampLong(minX, 0, kWidth), right = ClampLong(maxX, -1, kWidth - 1);

    const uint32_t* source = Origin(picture);
    int width = picture.rect.w, height = picture.rect.h, pitch = picture.pitch;
    long long du = ToFixed(dudx), dv = ToFixed(dvdx);
    for (int py = top; py < bottom; ++py) {
        long long lo = left, hi = right;
        long long cy = 2LL * py + 1;
        for (int e = 0; e < 3 && lo <= hi; ++e) {
            // E as a function of px: K px + M.
            long long k = 2 * ea[e];
            long long m = ea[e] * (1 - ex[e]) + eb[e] * (cy - ey[e]);
            if (k > 0) lo = std::max(lo, CeilDiv(bias[e] - m, k));
            else if (k < 0) hi = std::min(hi, FloorDiv(m - bias[e], -k));
            else if (m < bias[e]) hi = lo - 1;
        }
        if (lo > hi) continue;
        double fx = static_cast<double>(lo) + 0.5 - static_cast<double>(xs[0]);
        double fy = py + 0.5 - static_cast<double>(ys[0]);
        long long u = ToFixed(us[0] + dudx * fx + dudy * fy);
        long long v = ToFixed(vs[0] + dvdx * fx + dvdy * fy);
        int n = static_cast<int>(hi - lo + 1);
        if (picture.smooth) {
            for (int i = 0; i < n; ++i, u += du, v += dv) gathered[i] = Bilinear(source, pitch, width, height, u, v);
        } else {
            for (int i = 0; i < n; ++i, u += du, v += dv)
                gathered[i] = source[static_cast<long>(Texel(v, height)) * pitch + Texel(u, width)];
        }
        BlendRow<false>(canvas.data() + static_cast<long>(py) * kWidth + lo, gathered, n, static_cast<uint32_t>(alpha));
    }
}

// An upright rectangle, maybe mirrored either way: a stretched copy.
void Stretch(const PixelView& picture, long long left, long long top, long long targetWidth, long long targetHeight,
             bool flipX, bool flipY, int alpha) {
    static int columns[kWidth];
    int width = picture.rect.w, height = picture.rect.h, pitch = picture.pitch;
    long long x0 = std::max(0LL, left), x1 = std::min<long long>(kWidth, left + targetWidth);
    long long y0 = std::max(0LL, top), y1 = std::min<long long>(kHeight, top + targetHeight);
    if (x0 >= x1 || y0 >= y1) return;
    const uint32_t* source = Origin(picture);
    if (picture.smooth) {
        // Each target pixel takes the picture's colour at its centre.
        for (long long y = y0; y < y1; ++y) {
            long long v = ((y - top) * 2 + 1) * height * 32768 / targetHeight;
            if (flipY) v = (static_cast<long long>(height) << 16) - v;
            for (long long x = x0; x < x1; ++x) {
                long long u = ((x - left) * 2 + 1) * width * 32768 / targetWidth;
                if (flipX) u = (static_cast<long long>(width) << 16) - u;
                gathered[x - x0] = Bilinear(source, pitch, width, height, u, v);
            }
            BlendRow<false>(canvas.data() + y * kWidth + x0, gathered, static_cast<int>(x1 - x0),
                            static_cast<uint32_t>(alpha));
        }
        return;
    }
    // Each target pixel takes the picture pixel under its centre.
    for (long long x = x0; x < x1; ++x) {
        int sx = static_cast<int>(((x - left) * 2 + 1) * width / (targetWidth * 2));
        columns[x] = flipX ? width - 1 - sx : sx;
    }
    for (long long y = y0; y < y1; ++y) {
        int sy = static_cast<int>(((y - top) * 2 + 1) * height / (targetHeight * 2));
        if (flipY) sy = height - 1 - sy;
        const uint32_t* line = source + static_cast<long>(sy) * pitch;
        for (long long x = x0; x < x1; ++x) gathered[x - x0] = line[columns[x]];
        BlendRow<false>(canvas.data() + y * kWidth + x0, gathered, static_cast<int>(x1 - x0), static_cast<uint32_t>(alpha));
    }
}

void FillSpan(uint32_t* row, long long x0, long long x1, uint32_t color, uint32_t alpha) {
    if (alpha == 255) {
        std::fill(row + x0, row + x1, color);
        return;
    }
    for (long long x = x0; x < x1; ++x) row[x] = Blend(color, row[x], alpha);
}

void Fill(long long x1, long long y1, long long x2, long long y2, uint32_t color, uint32_t alpha) {
    x1 = ClampLong(x1, 0, kWidth);
    x2 = ClampLong(x2, 0, kWidth);
    y1 = ClampLong(y1, 0, kHeight);
    y2 = ClampLong(y2, 0, kHeight);
    if (x1 >= x2) return;
    for (long long y = y1; y < y2; ++y) FillSpan(canvas.data() + y * kWidth, x1, x2, color, alpha);
}

}  // namespace

bool SoftDrawingOn() { return softOn; }

void StartSoftDrawing() {
    canvas.assign(static_cast<size_t>(kWidth) * kHeight, kOpaqueBlack);
    softOn = true;
}

void StopSoftDrawing() {
    softOn = false;
    std::vector<uint32_t>().swap(canvas);
    SoftForgetPictures();
}

void SoftForgetPictures() {
    std::unordered_map<RunKey, RunTable, RunKeyHash>().swap(runTables);
    runTableBytes = 0;
}

void SoftClear() { std::fill(canvas.begin(), canvas.end(), kOpaqueBlack); }

void SoftUpload(SDL_Texture* backBuffer) {
    if (backBuffer) SDL_UpdateTexture(backBuffer, nullptr, canvas.data(), kWidth * 4);
}

void SoftRead(std::vector<uint32_t>* pixels) { *pixels = canvas; }

void SoftDrawImage(const PixelView& picture, int x, int y, int alpha) {
    long long x0 = std::max<long long>(0, x), x1 = std::min<long long>(kWidth, static_cast<long long>(x) + picture.rect.w);
    long long y0 = std::max<long long>(0, y), y1 = std::min<long long>(kHeight, static_cast<long long>(y) + picture.rect.h);
    if (x0 >= x1 || y0 >= y1) return;
    UprightRows(picture, x, y, x0, x1, y0, y1, alpha);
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
    int width = picture.rect.w, height = picture.rect.h, pitch = picture.pitch;
    const uint32_t* source = Origin(picture);
    if (degrees == 0.0 && scale == 1.0) {
        // Upright at its own size: a straight copy, maybe mirrored, onto the
        // pixels whose centres the picture covers.
        long long left = static_cast<long long>(x) - (width + 1) / 2, top = static_cast<long long>(y) - (height + 1) / 2;
        long long x0 = std::max(0LL, left), x1 = std::min<long long>(kWidth, left + width);
        long long y0 = std::max(0LL, top), y1 = std::min<long long>(kHeight, top + height);
        if (x0 >= x1 || y0 >= y1) return;
        if (!mirror) {
            UprightRows(picture, left, top, x0, x1, y0, y1, alpha);
            return;
        }
        int n = static_cast<int>(x1 - x0);
        for (long long row = y0; row < y1; ++row) {
            const uint32_t* line = source + (row - top) * pitch;
            uint32_t* to = canvas.data() + row * kWidth + x0;
            BlendRow<true>(to, line + (width - 1 - (x0 - left)), n, static_cast<uint32_t>(alpha));
        }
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
    double left = ClampToInt(std::floor(cx - reachX - 1), 0, kWidth);
    double right = ClampToInt(std::ceil(cx + reachX + 1), 0, kWidth);
    if (top >= bottom || left >= right) return;

    // The picture position under a screen point: turned back, then unscaled.
    double inverse = 1.0 / scale;
    double dudx = c * inverse, dvdx = -s * inverse;
    long long du = ToFixed(dudx), dv = ToFixed(dvdx);
    for (int py = top; py < bottom; ++py) {
        double dy = py + 0.5 - cy;
        double u0 = ((0.5 - cx) * c + dy * s) * inverse + width * 0.5;
        double v0 = (-(0.5 - cx) * s + dy * c) * inverse + height * 0.5;
        double lo = left, hi = right;
        Restrict(u0, dudx, width, &lo, &hi);
        Restrict(v0, dvdx, height, &lo, &hi);
        if (!(lo < hi)) continue;
        int first = static_cast<int>(std::ceil(lo)), end = static_cast<int>(std::ceil(hi));
        if (first >= end) continue;
        long long u = ToFixed(u0 + dudx * first), v = ToFixed(v0 + dvdx * first);
        int n = end - first;
        if (picture.smooth) {
            const long long mirrored = static_cast<long long>(width) << 16;
            for (int i = 0; i < n; ++i) {
                long long pu = u + du * i;
                gathered[i] = Bilinear(source, pitch, width, height, mirror ? mirrored - pu : pu, v + dv * i);
            }
            BlendRow<false>(canvas.data() + static_cast<long>(py) * kWidth + first, gathered, n,
                            static_cast<uint32_t>(alpha));
            continue;
        }
        // Only the few pixels at the ends whose centres round just outside
        // the picture are pulled back onto its edge; the rest need no test.
        int inFrom = 0, inTo = n;
        InsideSteps(u, du, width, &inFrom, &inTo);
        InsideSteps(v, dv, height, &inFrom, &inTo);
        if (inFrom >= inTo) inFrom = inTo = n;
        auto edge = [&](int i) {
            int sx = Texel(u + du * i, width);
            if (mirror) sx = width - 1 - sx;
            gathered[i] = source[static_cast<long>(Texel(v + dv * i, height)) * pitch + sx];
        };
        for (int i = 0; i < inFrom; ++i) edge(i);
        for (int i = inTo; i < n; ++i) edge(i);
        if (inFrom < inTo) {
            long long pu = u + du * inFrom, pv = v + dv * inFrom;
            if (mirror) {
                const uint32_t* right = source + (width - 1);
                for (int i = inFrom; i < inTo; ++i, pu += du, pv += dv)
                    gathered[i] = right[(pv >> 16) * pitch - (pu >> 16)];
            } else {
                for (int i = inFrom; i < inTo; ++i, pu += du, pv += dv)
                    gathered[i] = source[(pv >> 16) * pitch + (pu >> 16)];
            }
        }
        BlendRow<false>(canvas.data() + static_cast<long>(py) * kWidth + first, gathered, n, static_cast<uint32_t>(alpha));
    }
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
        Stretch(picture, std::min(xs[0], xs[1]), std::min(ys[0], ys[3]), w < 0 ? -w : w, h < 0 ? -h : h, w < 0, h < 0,
                alpha);
        return;
    }
    double w = picture.rect.w, h = picture.rect.h;
    // The picture's corners TL, TR, BR, BL onto the four points.
    const double us[4] = {0, w, w, 0}, vs[4] = {0, 0, h, h};
    static constexpr int kTriangles[2][3] = {{0, 1, 2}, {0, 2, 3}};
    for (const auto& t : kTriangles) {
        long long tx[3] = {xs[t[0]], xs[t[1]], xs[t[2]]}, ty[3] = {ys[t[0]], ys[t[1]], ys[t[2]]};
        double tu[3] = {us[t[0]], us[t[1]], us[t[2]]}, tv[3] = {vs[t[0]], vs[t[1]], vs[t[2]]};
        Triangle(picture, tx, ty, tu, tv, alpha);
    }
}

void SoftDrawRectangle(int x1, int y1, int x2, int y2, uint32_t color, int fill, int alpha) {
    if (x2 <= x1 || y2 <= y1 || alpha <= 0) return;
    uint32_t rgb = kOpaqueBlack | (color & 0xFFFFFFu);
    uint32_t a = static_cast<uint32_t>(std::min(alpha, 255));
    if (fill) {
        Fill(x1, y1, x2, y2, rgb, a);
        return;
    }
    // The outline: each of its pixels once, so a blended corner is no darker.
    long long left = x1, top = y1, right = x2, bottom = y2;
    Fill(left, top, right, top + 1, rgb, a);
    if (bottom - top > 1) Fill(left, bottom - 1, right, bottom, rgb, a);
    Fill(left, top + 1, left + 1, bottom - 1, rgb, a);
    if (right - left > 1) Fill(right - 1, top + 1, right, bottom - 1, rgb, a);
}
