// The tables of tests/replays/README.md, made from the replay files (a
// development tool, not part of the game): in every table whose first column
// is `file`, the row of NAME takes its `frames of play` from NAME.states (the
// frames of play its playback ended after), and its `score` and `stage` from
// the trailer of NAME.dat.gz. The `run` column is written by hand.
//
//   replay_table FOLDER            prints the README with the numbers made again
//   replay_table FOLDER --write    writes them into FOLDER/README.md
//   replay_table FOLDER --check    exit 1 and names every row that differs
//
// A replay without a row, or a row without its replay or states, is named
// too: --check fails on it, and the others leave it for a hand to fix.
// Exit 2 when the README cannot be read, or --write cannot write it whole
// (it is then left as it was).
#include <csignal>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "kept_file.h"
#include "replay_playback.h"
#include "replay_states.h"
#include "runtime/replay_record.h"

namespace {

// The longest README read: a table row of a replay takes a few hundred
// bytes, so this holds thousands of replays (there are 47, in 14 KB).
constexpr size_t kLongestReadme = 1 << 20;

std::vector<std::string> SplitRow(const std::string& row) {
    // "| a | b |" -> {"a", "b"}
    std::vector<std::string> cells;
    size_t at = row.find('|');
    while (at != std::string::npos) {
        const size_t next = row.find('|', at + 1);
        if (next == std::string::npos) break;
        std::string cell = row.substr(at + 1, next - at - 1);
        const size_t first = cell.find_first_not_of(' ');
        const size_t last = cell.find_last_not_of(' ');
        cells.push_back(first == std::string::npos ? "" : cell.substr(first, last - first + 1));
        at = next;
    }
    return cells;
}

std::string JoinRow(const std::vector<std::string>& cells) {
    std::string row = "|";
    for (const std::string& cell : cells) row += " " + cell + " |";
    return row;
}

struct Numbers {
    std::string frames, score, stage;
    std::string problem;  // why they are not known
};

Numbers ReadNumbers(const std::filesystem::path& folder, const std::string& name) {
    Numbers numbers;
    std::string text, why;
    if (!ReadReplayText((folder / (name + ".dat.gz")).string(), &text, &why)) {
        numbers.problem = "no replay " + name + ".dat.gz (" + why + ")";
        return numbers;
    }
    std::istringstream values(text);
    std::vector<long> all;
    long value;
    while (values >> value) all.push_back(value);
    if (all.size() != static_cast<size_t>(kReplayInputCount + kReplayTrailerCount)) {
        numbers.problem = name + ".dat.gz is not a whole replay file";
        return numbers;
    }
    numbers.score = std::to_string(all[kReplayInputCount]);
    numbers.stage = std::to_string(all[kReplayInputCount + 1]);
    std::string statesText;
    if (ReadKeptFile((folder / (name + ".states")).string(), kLongestStatesFile, &statesText, &why) !=
        KeptFileReadWhole) {
        numbers.problem = "no states " + name + ".states (" + why + ")";
        return numbers;
    }
    RecordedStates states;
    if (!ParseStates(statesText, &states, &why)) {
        numbers.problem = name + ".states is not a states file (" + why + ")";
        return numbers;
    }
    numbers.frames = std::to_string(states.playFrames);
    return numbers;
}

}  // namespace

int main(int argc, char** argv) {
    // A write past the file-size limit (ulimit -f) fails as on a full disk and
    // is said, rather than ending the run half-way.
    std::signal(SIGXFSZ, SIG_IGN);
    if (argc < 2 || argc > 3 || (argc == 3 && std::strcmp(argv[2], "--write") && std::strcmp(argv[2], "--check"))) {
        std::fprintf(stderr, "usage: %s FOLDER [--write | --check]\n", argv[0]);
        return 2;
    }
    const std::filesystem::path folder = argv[1];
    const bool write = argc == 3 && !std::strcmp(argv[2], "--write");
    const bool check = argc == 3 && !std::strcmp(argv[2], "--check");
    const std::filesystem::path readme = folder / "README.md";
    std::string readmeText, why;
    if (ReadKeptFile(readme.string(), kLongestReadme, &readmeText, &why) != KeptFileReadWhole) {
        std::fprintf(stderr, "%s: cannot read it (%s)\n", readme.string().c_str(), why.c_str());
        return 2;
    }
    std::istringstream in(readmeText);

    std::set<std::string> replays;
    std::error_code error;
    for (const auto& entry : std::filesystem::directory_iterator(folder, error)) {
        const std::string file = entry.path().filename().string();
        const std::string suffix = ".dat.gz";
        if (file.size() > suffix.size() && file.compare(file.size() - suffix.size(), suffix.size(), suffix) == 0)
            replays.insert(file.substr(0, file.size() - suffix.size()));
    }

    std::string out, row;
    std::vector<std::string> complaints;
    std::set<std::string> rows;
    // The columns of the table being read: -1 outside a table.
    int framesColumn = -1, scoreColumn = -1, stageColumn = -1;
    bool inTable = false;
    while (std::getline(in, row)) {
        if (row.rfind("|", 0) != 0) {
            inTable = false;
            out += row + "\n";
            continue;
        }
        std::vector<std::string> cells = SplitRow(row);
        if (!inTable) {
            // The header: a table of replays has `file` first.
            inTable = true;
            framesColumn = scoreColumn = stageColumn = -1;
            for (int i = 0; i < static_cast<int>(cells.size()); ++i) {
                if (cells[i] == "frames of play") framesColumn = i;
                if (cells[i] == "score") scoreColumn = i;
                if (cells[i] == "stage") stageColumn = i;
            }
            if (cells.empty() || cells[0] != "file") framesColumn = scoreColumn = stageColumn = -2;
            out += row + "\n";
            continue;
        }
        if (framesColumn == -2 || cells.empty() || cells[0].rfind("---", 0) == 0) {
            out += row + "\n";
            continue;
        }
        const std::string name = cells[0];
        rows.insert(name);
        const Numbers numbers = ReadNumbers(folder, name);
        if (!numbers.problem.empty()) {
            complaints.push_back(name + ": " + numbers.problem);
            out += row + "\n";
            continue;
        }
        std::vector<std::string> made = cells;
        if (framesColumn >= 0 && framesColumn < static_cast<int>(made.size())) made[framesColumn] = numbers.frames;
        if (scoreColumn >= 0 && scoreColumn < static_cast<int>(made.size())) made[scoreColumn] = numbers.score;
        if (stageColumn >= 0 && stageColumn < static_cast<int>(made.size())) made[stageColumn] = numbers.stage;
        if (framesColumn < 0 || scoreColumn < 0 || stageColumn < 0)
            complaints.push_back(name + ": its table has no frames of play, score or stage column");
        if (made != cells) {
            std::string was, is;
            for (int column : {framesColumn, scoreColumn, stageColumn}) {
                if (column < 0 || column >= static_cast<int>(made.size())) continue;
                was += " " + cells[column];
                is += " " + made[column];
            }
            if (check) complaints.push_back(name + ": the table says" + was + ", the files" + is);
        }
        out += JoinRow(made) + "\n";
    }
    for (const std::string& name : replays)
        if (!rows.count(name)) complaints.push_back(name + ": a replay the tables have no row of");

    for (const std::string& complaint : complaints) std::fprintf(check ? stdout : stderr, "%s\n", complaint.c_str());
    if (check) {
        if (complaints.empty()) std::printf("every row of %s agrees with its files\n", readme.string().c_str());
        return complaints.empty() ? 0 : 1;
    }
    if (write) {
        // Whole or not at all: a full disk or a folder it may not write in
        // leaves the README as it was.
        if (!WriteKeptFile(readme.string(), out, &why)) {
            std::fprintf(stderr, "%s: cannot write it (%s): left as it was\n", readme.string().c_str(), why.c_str());
            return 2;
        }
        return 0;
    }
    std::fputs(out.c_str(), stdout);
    return 0;
}
