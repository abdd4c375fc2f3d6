/*
 * Parses the tab-separated target table one line at a time. Each line is split and trimmed by
 * fields, then checked for its column count, target form, category, names, uniqueness and classes,
 * in that order. The first failed check reports the line and drops it, and parsing goes on with
 * the next, so one call collects the problems of the whole text. Entries come back in the order of
 * their lines.
 */
#include "figurefit/NameTable.h"

#include <algorithm>
#include <set>
#include <sstream>

#include "levelgen/FigureCatalogue.h"

namespace figurefit {

namespace {

// Empty columns are kept, so positions stay meaningful: "a<TAB><TAB>b" gives three fields and an
// empty line gives one. Trimming also removes the carriage return of a CRLF line ending; spaces
// inside a field stay.
std::vector<std::string> fields(const std::string& line) {
    std::vector<std::string> out;
    size_t start = 0;
    while (true) {
        const size_t tab = line.find('\t', start);
        out.push_back(
            line.substr(start, tab == std::string::npos ? std::string::npos : tab - start));
        if (tab == std::string::npos) break;
        start = tab + 1;
    }
    for (auto& f : out) {
        while (!f.empty() && (f.back() == ' ' || f.back() == '\r')) f.pop_back();
        while (!f.empty() && f.front() == ' ') f.erase(f.begin());
    }
    return out;
}

}  // namespace

std::vector<NameEntry> parseNameTable(const std::string& text, const std::string& file,
                                      std::vector<std::string>* errors) {
    std::vector<NameEntry> out;
    std::set<std::string> seen;
    std::istringstream in(text);
    std::string line;
    int lineNo = 0;
    const auto& categories = levelgen::catalogueCategories();
    while (std::getline(in, line)) {
        // Counted before blank lines and comments are skipped, so reported numbers match the text.
        ++lineNo;
        if (line.empty() || line[0] == '#') continue;
        // With a null errors pointer bad lines are still skipped, just silently.
        auto bad = [&](const std::string& why) {
            if (errors) errors->push_back(file + ":" + std::to_string(lineNo) + ": " + why);
        };
        const auto f = fields(line);
        if (f.size() < 4 || f.size() > 5) {
            bad("expected target, category, English, Chinese [, classes] separated by tabs");
            continue;
        }
        NameEntry e;
        e.target = f[0];
        e.category = f[1];
        e.en = f[2];
        e.zh = f[3];
        e.line = lineNo;
        if (e.target.find(':') == std::string::npos) {
            bad("target '" + e.target + "' is not font:name");
            continue;
        }
        if (std::find(categories.begin(), categories.end(), e.category) == categories.end()) {
            bad("unknown category '" + e.category + "'");
            continue;
        }
        if (e.en.empty() || e.zh.empty()) {
            bad("both names are needed");
            continue;
        }
        // Only lines that passed the checks above claim their target. The claim comes before the
        // classes are read, so a line rejected for its class still makes a later line with the
        // same target a repeat.
        if (!seen.insert(e.target).second) {
            bad("target '" + e.target + "' listed twice");
            continue;
        }
        bool ok = true;
        if (f.size() == 5 && !f[4].empty()) {
            std::string spaced = f[4];
            // Commas become spaces so that stream extraction splits the list: "set, two" and
            // "set,two" read alike.
            std::replace(spaced.begin(), spaced.end(), ',', ' ');
            std::istringstream cs(spaced);
            std::string c;
            while (cs >> c) {
                const auto cls = parseClass(c);
                if (!cls) {
                    bad("unknown class '" + c + "' (few, set, two)");
                    // A continue here would only affect the inner loop, so the flag carries the
                    // rejection out to the push below.
                    ok = false;
                    break;
                }
                e.classes.push_back(*cls);
            }
        } else {
            e.classes = {FigureClass::Few, FigureClass::Set, FigureClass::Two};
        }
        if (ok) out.push_back(std::move(e));
    }
    return out;
}

}  // namespace figurefit
