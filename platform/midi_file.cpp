#include "platform/midi_file.h"

#include <algorithm>
#include <climits>
#include <cstdint>
#include <cstring>
#include <utility>

namespace {

constexpr uint32_t kDefaultTempo = 500000;  // microseconds a beat until a piece sets one

// Only a file read cleanly here, as the player reads it, reaches the player:
// a header of length 6, format 0-2, ticks per beat, 1-127 tracks, each an
// MTrk chunk inside the file whose events end inside it, and an event the
// player keeps after the first tick. A looped piece the player could not
// load, or one over by its first tick, would be loaded again at every audio
// block. On the way every event's tick and every tempo are noted, for the
// measure.
class MidiReader {
public:
    explicit MidiReader(const std::vector<unsigned char>& bytes) : data(bytes), end(bytes.size()) {}

    bool Read() {
        if (data.size() < 14 || std::memcmp(data.data(), "MThd", 4) != 0 || Big32(4) != 6) return false;
        uint32_t format = Big16(8), tracks = Big16(10);
        division = Big16(12);
        if (format > 2 || tracks < 1 || tracks > 127 || division == 0 || (division & 0x8000)) return false;
        at = 14;
        for (uint32_t t = 0; t < tracks && !TooMany(); ++t)
            if (!Track()) return false;
        return TooMany() || lastKeptTick > 0;
    }

    bool TooMany() const { return static_cast<long>(ticks.size()) > kMaxMusicEvents; }

    // The measure of what was read.
    MidiMeasure Measure() {
        MidiMeasure measure;
        measure.events = static_cast<long>(ticks.size());
        measure.densestLoopedSecond = LONG_MAX;
        if (TooMany()) return measure;
        // Tempos of every track make one map; at a tick held by two, the
        // later track's wins, as the player sends the tracks in order.
        std::stable_sort(tempos.begin(), tempos.end(),
                         [](const Tempo& a, const Tempo& b) { return a.tick < b.tick; });
        std::sort(ticks.begin(), ticks.end());
        std::vector<uint64_t> times;
        times.reserve(ticks.size());
        Clock clock(tempos);
        for (uint32_t tick : ticks) times.push_back(clock.At(tick));
        const uint64_t second = uint64_t{division} * 1000000;
        const uint64_t length = Clock(tempos).At(lastKeptTick);
        measure.seconds = static_cast<double>(length) / static_cast<double>(second);
        measure.densestSecond = DensestSecond(times, second, 0, 1);
        if (measure.seconds >= kMinMusicSeconds) {
            // Each time round begins at the end of the last, with every event
            // the player keeps; one it does not keep past the end is counted
            // at the end. Enough times round that the windows ending in the
            // last one see a whole second of earlier events, and end at every
            // point of the piece.
            for (uint64_t& time : times) time = std::min(time, length);
            measure.densestLoopedSecond = DensestSecond(times, second, length, second / length + 2);
        }
        return measure;
    }

private:
    struct Tempo {
        uint64_t tick;
        uint32_t microseconds;  // a beat
    };

    // Times of play at ticks asked for in rising order, counted exactly in
    // ticks times microseconds a beat: a second is the ticks of a beat times
    // a million. No tick is past INT32_MAX and no tempo past 2^24, so no time
    // is past 2^55.
    class Clock {
    public:
        explicit Clock(const std::vector<Tempo>& map) : tempos(map) {}
        uint64_t At(uint64_t tick) {
            while (next < tempos.size() && tempos[next].tick <= tick) {
                startTime += (tempos[next].tick - startTick) * tempo;
                startTick = tempos[next].tick;
                tempo = tempos[next++].microseconds;
            }
            return startTime + (tick - startTick) * tempo;
        }

    private:
        const std::vector<Tempo>& tempos;
        size_t next = 0;
        uint64_t startTick = 0;
        uint64_t startTime = 0;
        uint64_t tempo = kDefaultTempo;
    };

    // The most events less than a second apart, of sorted times played
    // passes times over, each time round a period after the one before.
    static long DensestSecond(const std::vector<uint64_t>& times, uint64_t second, uint64_t period, uint64_t passes) {
        const size_t count = times.size();
        auto at = [&](size_t i) { return i / count * period + times[i % count]; };
        long densest = 0;
        for (size_t first = 0, last = 0; last < count * passes; ++last) {
            while (at(last) - at(first) >= second) ++first;
            densest = std::max(densest, static_cast<long>(last - first + 1));
        }
        return densest;
    }

    const std::vector<unsigned char>& data;
    size_t at = 0;
    size_t end;  // of the track being read
    uint32_t division = 0;
    uint64_t lastKeptTick = 0;  // of the events the player keeps: channel messages, tempos, track ends
    std::vector<uint32_t> ticks;  // of every event
    std::vector<Tempo> tempos;

    uint32_t Big16(size_t i) const { return static_cast<uint32_t>(data[i]) << 8 | data[i + 1]; }
    uint32_t Big32(size_t i) const { return Big16(i) << 16 | Big16(i + 2); }
    bool Byte(int* c) {
        if (at >= end) return false;
        *c = data[at++];
        return true;
    }
    bool Skip(uint32_t n) {
        if (n > end - at) return false;
        at += n;
        return true;
    }
    // At most four bytes, as the player reads them.
    bool Number(uint32_t* value) {
        *value = 0;
        for (int i = 0; i < 4; ++i) {
            int c = 0;
            if (!Byte(&c)) return false;
            *value = *value << 7 | static_cast<uint32_t>(c & 0x7F);
            if (!(c & 0x80)) return true;
        }
        return false;
    }

    bool Track() {
        if (data.size() - at < 8 || std::memcmp(&data[at], "MTrk", 4) != 0) return false;
        uint32_t length = Big32(at + 4);
        at += 8;
        if (length > data.size() - at) return false;
        end = at + length;
        // Running status within the track only, and never after a system or meta event.
        int running = 0;
        uint64_t tick = 0;
        bool trackEnded = false;
        while (at < end && !trackEnded && !TooMany()) {
            uint32_t delta = 0;
            int status = 0;
            if (!Number(&delta) || !Byte(&status)) return false;
            tick += delta;
            if (tick > INT32_MAX) return false;
            ticks.push_back(static_cast<uint32_t>(tick));
            if (status < 0x80) {
                if (!running) return false;
                status = running;
                --at;  // the byte was the first data byte
            }
            if (status < 0xF0) {
                running = status;
                lastKeptTick = std::max(lastKeptTick, tick);
                int kind = status & 0xF0;
                if (!Skip(kind == 0xC0 || kind == 0xD0 ? 1 : 2)) return false;
                continue;
            }
            running = 0;
            uint32_t length = 0;
            int type = 0;
            if (status == 0xF0) {
                if (!Number(&length) || !Skip(length)) return false;
                continue;
            }
            if (status != 0xFF || !Byte(&type) || !Number(&length)) return false;
            size_t start = at;
            if (!Skip(length)) return false;
            // The player refuses these meta events at any other length; a tempo of 0 would stop time.
            uint32_t wanted = type == 0x2F ? 0 : type == 0x51 ? 3 : type == 0x54 ? 5 : type == 0x58 ? 4 : 2;
            bool checked = type == 0x2F || type == 0x51 || type == 0x54 || type == 0x58 || type == 0x59;
            if (checked && length != wanted) return false;
            if (type == 0x51) {
                uint32_t microseconds = Big16(start) << 8 | data[start + 2];
                if (microseconds == 0) return false;
                tempos.push_back(Tempo{tick, microseconds});
            }
            trackEnded = type == 0x2F;
            if (type == 0x2F || type == 0x51) lastKeptTick = std::max(lastKeptTick, tick);
        }
        at = end;
        end = data.size();
        return true;
    }
};

}  // namespace

bool MeasureMidiFile(const std::vector<unsigned char>& bytes, MidiMeasure* measure) {
    MidiReader reader(bytes);
    bool readable = reader.Read();
    *measure = reader.Measure();
    return readable;
}

bool MusicWithinBounds(const MidiMeasure& measure, bool looped) {
    long densest = looped ? measure.densestLoopedSecond : measure.densestSecond;
    return measure.events <= kMaxMusicEvents && densest <= kMaxMusicEventsPerSecond &&
           measure.seconds >= kMinMusicSeconds;
}
