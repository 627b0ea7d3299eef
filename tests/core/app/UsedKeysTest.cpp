// Every text the game looks up is in every shipped string table. The sources under core/ are
// read for the lookups: localizedStringForKey, the screens' shared ScreenText::localized and the
// small helpers that forward their key parameter to either (found in the same file, so a new
// screen's helper is found too). A key is a
// string literal in the call, or the literals that the named constant or table in the call is
// initialised with. Keys chosen at run time from tables of the code are listed below with the
// code that yields them; any other lookup without a literal key fails the check, so a new
// screen cannot slip a text past the tables.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "core/app/LocalizedString.h"
#include "core/front/GameModeSelectLayer.h"
#include "core/front/MusicDialog.h"
#include "core/game/GameDelegate.h"
#include "core/game/HowToPlay.h"
#include "core/game/SongTable.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/base/Dictionary.h"
#include "engine/base/String.h"
#include "engine/storage/FileUtils.h"
#include "engine/storage/PropertyList.h"

namespace {

bool isWord(char c) { return std::isalnum(static_cast<unsigned char>(c)) || c == '_'; }

// The source with comments blanked (line breaks kept, so offsets still give line numbers).
std::string withoutComments(const std::string& in) {
    std::string out = in;
    for (size_t i = 0; i < out.size(); ++i) {
        if (out[i] == '"' || out[i] == '\'') {
            const char quote = out[i];
            for (++i; i < out.size() && out[i] != quote; ++i) {
                if (out[i] == '\\') ++i;
            }
        } else if (out.compare(i, 2, "//") == 0) {
            for (; i < out.size() && out[i] != '\n'; ++i) out[i] = ' ';
        } else if (out.compare(i, 2, "/*") == 0) {
            const size_t end = out.find("*/", i + 2);
            const size_t stop = end == std::string::npos ? out.size() : end + 2;
            for (; i < stop; ++i) {
                if (out[i] != '\n') out[i] = ' ';
            }
            --i;
        }
    }
    return out;
}

// Index just past the bracket that closes the one opened at `open`, string literals skipped.
size_t closing(const std::string& t, size_t open) {
    int depth = 0;
    for (size_t i = open; i < t.size(); ++i) {
        const char c = t[i];
        if (c == '"' || c == '\'') {
            for (++i; i < t.size() && t[i] != c; ++i) {
                if (t[i] == '\\') ++i;
            }
        } else if (c == '(' || c == '[' || c == '{') {
            ++depth;
        } else if (c == ')' || c == ']' || c == '}') {
            if (--depth == 0) return i + 1;
        }
    }
    return t.size();
}

// The top-level pieces of an argument or parameter list (without its brackets); template
// brackets count only in parameter lists, where "a < b" and "p->q" do not occur.
std::vector<std::string> splitTopLevel(const std::string& list, bool parameters = false) {
    std::vector<std::string> out;
    std::string piece;
    int depth = 0;
    for (size_t i = 0; i < list.size(); ++i) {
        const char c = list[i];
        if (c == '"' || c == '\'') {
            const size_t from = i;
            for (++i; i < list.size() && list[i] != c; ++i) {
                if (list[i] == '\\') ++i;
            }
            piece += list.substr(from, i - from + 1);
            continue;
        }
        if (c == '(' || c == '[' || c == '{' || (parameters && c == '<')) ++depth;
        if (c == ')' || c == ']' || c == '}' || (parameters && c == '>')) --depth;
        if (c == ',' && depth == 0) {
            out.push_back(piece);
            piece.clear();
        } else {
            piece += c;
        }
    }
    if (!piece.empty() || !out.empty()) out.push_back(piece);
    return out;
}

std::string trim(const std::string& s) {
    size_t a = 0;
    size_t b = s.size();
    while (a < b && std::isspace(static_cast<unsigned char>(s[a]))) ++a;
    while (b > a && std::isspace(static_cast<unsigned char>(s[b - 1]))) --b;
    return s.substr(a, b - a);
}

// The string literals of a piece of code, unescaped; adjacent literals are joined.
std::vector<std::string> literals(const std::string& code) {
    std::vector<std::string> out;
    bool joining = false;
    for (size_t i = 0; i < code.size(); ++i) {
        if (code[i] == '\'') {
            for (++i; i < code.size() && code[i] != '\''; ++i) {
                if (code[i] == '\\') ++i;
            }
            joining = false;
            continue;
        }
        if (code[i] != '"') {
            if (!std::isspace(static_cast<unsigned char>(code[i]))) joining = false;
            continue;
        }
        std::string text;
        for (++i; i < code.size() && code[i] != '"'; ++i) {
            if (code[i] == '\\' && i + 1 < code.size()) {
                const char e = code[++i];
                text += e == 'n' ? '\n' : e == 't' ? '\t' : e;
            } else {
                text += code[i];
            }
        }
        if (joining) out.back() += text;
        else out.push_back(text);
        joining = true;
    }
    return out;
}

std::string identifierBefore(const std::string& t, size_t end) {
    size_t b = end;
    while (b > 0 && std::isspace(static_cast<unsigned char>(t[b - 1]))) --b;
    size_t a = b;
    while (a > 0 && isWord(t[a - 1])) --a;
    return t.substr(a, b - a);
}

// The name of a parameter declaration ("const std::string& key = x" -> "key").
std::string parameterName(std::string declaration) {
    const size_t eq = declaration.find('=');
    if (eq != std::string::npos) declaration = declaration.substr(0, eq);
    declaration = trim(declaration);
    return identifierBefore(declaration, declaration.size());
}

struct SourceFile {
    std::string path;  // relative to the repository, for messages
    std::string text;  // comments blanked
    struct Function {
        size_t begin = 0, end = 0;  // the body's braces
        std::string name;
        std::vector<std::string> parameters;
    };
    std::vector<Function> functions;

    int lineOf(size_t at) const { return 1 + static_cast<int>(std::count(text.begin(), text.begin() + at, '\n')); }

    // Every brace that opens the body of a function or lambda, with its parameter names.
    void findFunctions() {
        static const std::set<std::string> kStatements = {"if", "for", "while", "switch", "catch"};
        static const std::set<std::string> kQualifiers = {"const", "override", "noexcept", "final", "mutable"};
        for (size_t i = 0; i < text.size(); ++i) {
            if (text[i] == '"' || text[i] == '\'') {
                const char c = text[i];
                for (++i; i < text.size() && text[i] != c; ++i) {
                    if (text[i] == '\\') ++i;
                }
                continue;
            }
            if (text[i] != '{') continue;
            size_t b = i;
            for (;;) {
                while (b > 0 && std::isspace(static_cast<unsigned char>(text[b - 1]))) --b;
                const std::string word = identifierBefore(text, b);
                if (word.empty() || !kQualifiers.count(word)) break;
                b -= word.size();
            }
            if (b == 0 || text[b - 1] != ')') continue;
            int depth = 0;
            size_t open = b - 1;
            for (;; --open) {
                if (text[open] == ')') ++depth;
                if (text[open] == '(' && --depth == 0) break;
                if (open == 0) break;
            }
            const std::string name = identifierBefore(text, open);
            if (kStatements.count(name)) continue;
            Function f;
            f.begin = i;
            f.end = closing(text, i);
            f.name = name;
            for (const std::string& p : splitTopLevel(text.substr(open + 1, b - 1 - open - 1), true)) {
                f.parameters.push_back(parameterName(p));
            }
            functions.push_back(f);
        }
    }

    const Function* enclosing(size_t at) const {
        const Function* best = nullptr;
        for (const Function& f : functions) {
            if (f.begin < at && at < f.end && (!best || f.begin > best->begin)) best = &f;
        }
        return best;
    }
};

struct Lookup {
    std::string where;       // "core/x.cpp:12"
    std::string expression;  // the key argument as written
    std::string file;
    std::vector<std::string> keys;   // what the code gives it; empty when chosen at run time
};

class UsedKeys {
public:
    explicit UsedKeys(const std::filesystem::path& repository) {
        const std::filesystem::path core = repository / "core";
        for (const auto& entry : std::filesystem::recursive_directory_iterator(core)) {
            const std::string ext = entry.path().extension().string();
            if (!entry.is_regular_file() || (ext != ".cpp" && ext != ".h")) continue;
            std::ifstream in(entry.path(), std::ios::binary);
            std::stringstream all;
            all << in.rdbuf();
            SourceFile file;
            file.path = std::filesystem::relative(entry.path(), repository).string();
            // The service itself declares and defines the lookup; it looks nothing up.
            if (file.path.rfind("core/app/LocalizedString.", 0) == 0) continue;
            file.text = withoutComments(all.str());
            file.findFunctions();
            m_files.push_back(std::move(file));
        }
        std::sort(m_files.begin(), m_files.end(), [](const auto& a, const auto& b) { return a.path < b.path; });
        for (const SourceFile& file : m_files) scan(file);
    }

    size_t fileCount() const { return m_files.size(); }
    const std::vector<Lookup>& lookups() const { return m_lookups; }

private:
    // The literals a named constant or table is initialised with, in this file or another;
    // constants named inside the initialiser are followed too.
    std::vector<std::string> definitionOf(const std::string& name, const SourceFile& home, int depth = 0) const {
        std::vector<std::string> out;
        if (depth > 3) return out;
        // Only named constants ("kTitles") are looked for in other files; a local's name means
        // nothing there.
        std::vector<const SourceFile*> order = {&home};
        const bool constant = name.size() > 1 && name[0] == 'k' && std::isupper(static_cast<unsigned char>(name[1]));
        for (const SourceFile& f : m_files) {
            if (&f != &home && constant) order.push_back(&f);
        }
        for (const SourceFile* f : order) {
            const std::string& t = f->text;
            for (size_t at = t.find(name); at != std::string::npos; at = t.find(name, at + 1)) {
                if ((at > 0 && isWord(t[at - 1])) || (at + name.size() < t.size() && isWord(t[at + name.size()])))
                    continue;
                if (at > 0 && (t[at - 1] == '.' || t[at - 1] == '>')) continue;
                size_t i = at + name.size();
                while (i < t.size() && std::isspace(static_cast<unsigned char>(t[i]))) ++i;
                while (i < t.size() && t[i] == '[') {
                    i = closing(t, i);
                    while (i < t.size() && std::isspace(static_cast<unsigned char>(t[i]))) ++i;
                }
                if (i + 1 >= t.size() || t[i] != '=' || t[i + 1] == '=') continue;
                size_t end = i + 1;
                while (end < t.size() && t[end] != ';') end = t[end] == '{' || t[end] == '(' ? closing(t, end) : end + 1;
                const std::string init = t.substr(i + 1, end - i - 1);
                for (const std::string& s : literals(init)) out.push_back(s);
                for (size_t k = 0; k < init.size(); ++k) {
                    if (init[k] == '"') {
                        for (++k; k < init.size() && init[k] != '"'; ++k) {
                            if (init[k] == '\\') ++k;
                        }
                        continue;
                    }
                    if (init[k] != 'k' || (k > 0 && isWord(init[k - 1])) || k + 1 >= init.size() ||
                        !std::isupper(static_cast<unsigned char>(init[k + 1])))
                        continue;
                    size_t e = k;
                    while (e < init.size() && isWord(init[e])) ++e;
                    for (const std::string& s : definitionOf(init.substr(k, e - k), *f, depth + 1)) out.push_back(s);
                    k = e;
                }
            }
            if (!out.empty()) return out;
        }
        return out;
    }

    void scan(const SourceFile& file) {
        // Lookup name -> which argument holds the key. The file's own forwarding helpers join
        // as they are found, so a helper of a helper counts too.
        // ScreenText::localized is the screens' shared forwarding helper, called from every file.
        std::map<std::string, size_t> lookups = {{"localizedStringForKey", 0}, {"localized", 0}};
        std::vector<std::pair<size_t, std::string>> calls;
        for (bool grown = true; grown;) {
            grown = false;
            calls.clear();
            for (const auto& [name, position] : lookups) {
                const std::string& t = file.text;
                for (size_t at = t.find(name); at != std::string::npos; at = t.find(name, at + 1)) {
                    if ((at > 0 && isWord(t[at - 1]))) continue;
                    size_t open = at + name.size();
                    while (open < t.size() && std::isspace(static_cast<unsigned char>(t[open]))) ++open;
                    if (open >= t.size() || t[open] != '(') continue;
                    // A declaration or definition of the helper, not a call.
                    size_t p = at;
                    while (p >= 2 && t.compare(p - 2, 2, "::") == 0) p -= 2 + identifierBefore(t, p - 2).size();
                    while (p > 0 && std::isspace(static_cast<unsigned char>(t[p - 1]))) --p;
                    const std::string before = identifierBefore(t, p);
                    const char prev = p > 0 ? t[p - 1] : ';';
                    if ((!before.empty() && before != "return" && before != "else" && before != "case") ||
                        prev == '*' || prev == '&' || (prev == '>' && (p < 2 || t[p - 2] != '-')))
                        continue;
                    const size_t close = closing(t, open);
                    const std::vector<std::string> args = splitTopLevel(t.substr(open + 1, close - open - 2));
                    if (position >= args.size()) continue;
                    const std::string arg = trim(args[position]);
                    const SourceFile::Function* f = file.enclosing(at);
                    if (f && !f->name.empty() && std::find(f->parameters.begin(), f->parameters.end(), arg) !=
                                                     f->parameters.end()) {
                        const size_t index = static_cast<size_t>(
                            std::find(f->parameters.begin(), f->parameters.end(), arg) - f->parameters.begin());
                        if (!lookups.count(f->name)) {
                            lookups[f->name] = index;
                            grown = true;
                        }
                        continue;  // a helper handing its own key on
                    }
                    calls.emplace_back(at, arg);
                }
                if (grown) break;
            }
        }
        for (const auto& [at, arg] : calls) {
            const std::string where = file.path + ":" + std::to_string(file.lineOf(at));
            m_lookups.push_back({where, arg, file.path, resolve(arg, file)});
        }
    }

    // The texts a key argument can be: its literals; else those a constant, a table ("kTitles[i]")
    // or a table's field ("kTiles[i].label") is initialised with; else those a function of the
    // file returns ("soundText(type)").
    std::vector<std::string> resolve(const std::string& arg, const SourceFile& file) const {
        std::vector<std::string> found = literals(arg);
        if (!found.empty()) return found;
        size_t e = 0;
        while (e < arg.size() && isWord(arg[e])) ++e;
        if (e == 0) return found;
        const std::string name = arg.substr(0, e);
        size_t end = e;
        while (end < arg.size() && arg[end] == '[') end = closing(arg, end);
        if (end < arg.size() && arg[end] == '.') {
            for (++end; end < arg.size() && isWord(arg[end]);) ++end;
        }
        if (trim(arg.substr(end)).empty()) return definitionOf(name, file);
        if (end == e && arg[e] == '(' && trim(arg.substr(closing(arg, e))).empty()) {
            for (const SourceFile::Function& f : file.functions) {
                if (f.name != name) continue;
                for (const std::string& text : literals(file.text.substr(f.begin, f.end - f.begin))) found.push_back(text);
            }
        }
        return found;
    }

    std::vector<SourceFile> m_files;
    std::vector<Lookup> m_lookups;
};

// Lookups whose key the code picks at run time from a table, and the keys that table can give.
struct RunTimeKeys {
    const char* file;
    const char* expression;
    std::function<std::vector<std::string>()> keys;
};

std::vector<std::string> subModeNames() {
    std::vector<std::string> out;
    for (int mode = 0; mode <= kGameModeCloud; ++mode) {
        for (int sub = 0; sub < 12; ++sub) {
            out.push_back(GameDelegate::getInstance()->getSubModeName(mode, sub));
            out.push_back(GameDelegate::getInstance()->getSubModeNameForGameOver(mode, sub));
        }
    }
    return out;
}

std::vector<std::string> subModeBarItems() {
    std::vector<std::string> out;
    for (int mode = 0; mode <= kGameModeArcadePlus; ++mode) {
        for (const std::string& item : GameModeSelectLayer::itemsForMode(mode)) out.push_back(item);
    }
    return out;
}

std::vector<std::string> tips() {
    std::vector<std::string> out;
    for (int i = 0; i < HowToPlay::kTipCount; ++i) out.push_back(HowToPlay::tipText(i));
    return out;
}

std::vector<std::string> festivalSongTitles() {
    std::vector<std::string> out;
    for (const MusicGiftDay& day : MusicDialog::kDays) {
        out.push_back(kNewSongs[day.firstSong].title);
        out.push_back(kNewSongs[day.firstSong + 1].title);
    }
    return out;
}

const RunTimeKeys kRunTimeKeys[] = {
    {"core/front/MusicDialog.cpp", "kNewSongs[index].title", festivalSongTitles},
    {"core/game/GameOver.cpp", "name", subModeNames},
    {"core/front/GameSubHandler.cpp", "name", subModeNames},
    {"core/front/KTLModeHandler.cpp", "name", subModeNames},
    {"core/front/KTLeaderboardMode.cpp", "sub", subModeNames},
    {"core/front/GameModeSelectLayer.cpp", "m_vItems[idx]", subModeBarItems},
    {"core/game/HowToPlay.cpp", "tipString", tips},
    {"core/front/HomeLayer.cpp", "h.key", [] { return std::vector<std::string>{"Relay", "Songs", "Setting"}; }},
    {"core/front/AdOptions.cpp", "GameDelegate::getHomeMenuLabel(mode)",
     [] { return std::vector<std::string>(kHomeMenuLabels, kHomeMenuLabels + 6); }},
    {"core/front/AboutLayer.cpp", "c.label",
     [] { return std::vector<std::string>{"E-mail", "Facebook", "Twitter", "Wechat", "Weibo"}; }},
    {"core/front/ShareLayer.cpp", "target.label",
     [] { return std::vector<std::string>{"Facebook", "Wechat", "Save"}; }},
    {"core/online/VideoTips.cpp", "f.text",
     [] { return std::vector<std::string>{"Watch video and get bonus!", "Get it now"}; }},
    {"core/battle/PromptTips.cpp", "kind->key",
     [] {
         return std::vector<std::string>{"Server is being maintained.", "Accidentally exited. Please try later",
                                         "Network latency, synchronizing others' scores.", "Please enter your name",
                                         "Network error", "Count down"};
     }},
    {"core/front/SliderPage.cpp", "end.text", [] { return std::vector<std::string>{"Faster", "Smoother"}; }},
    {"core/front/SliderPage.cpp", "layout.note",
     [] { return std::vector<std::string>{"Zero to disable reminder.", "Smoothest is strongly recommended."}; }},
    {"core/front/SliderPage.cpp", "layout.hint",
     [] {
         return std::vector<std::string>{"Remind you to have a rest every specified number of games.",
                                         "This option only affects tiles in Classic, Zen and Relay mode."};
     }},
};

// Keys without a letter ("25", "15\"") read the same in every language.
bool needsTranslation(const std::string& key) {
    return std::any_of(key.begin(), key.end(), [](char c) { return std::isalpha(static_cast<unsigned char>(c)); });
}

class UsedKeysTest : public ::testing::Test {
protected:
    void TearDown() override { engine::PoolManager::drain(); }
};

}  // namespace

TEST_F(UsedKeysTest, EveryKeyTheCodeLooksUpIsInEveryTable) {
    const UsedKeys used(MARIVEL_SOURCE_DIR);
    ASSERT_GT(used.fileCount(), 50u);
    // Key -> the first place it is looked up.
    std::map<std::string, std::string> keys;
    std::set<const RunTimeKeys*> listedAndUsed;
    for (const Lookup& lookup : used.lookups()) {
        const RunTimeKeys* listed = nullptr;
        for (const RunTimeKeys& r : kRunTimeKeys) {
            if (lookup.file == r.file && lookup.expression == r.expression) listed = &r;
        }
        if (listed) listedAndUsed.insert(listed);
        const std::vector<std::string> found = listed ? listed->keys() : lookup.keys;
        if (found.empty()) {
            ADD_FAILURE() << lookup.where << ": the text looked up as `" << lookup.expression
                          << "` is no literal and no constant of the code; give it a literal key or list where its "
                             "keys come from in kRunTimeKeys";
        }
        for (const std::string& key : found) keys.emplace(key, lookup.where);
    }
    for (const RunTimeKeys& r : kRunTimeKeys) {
        EXPECT_TRUE(listedAndUsed.count(&r)) << r.file << ": `" << r.expression
                                             << "` is listed as a run-time key but no lookup uses it";
    }
    // The scan itself must see the screens' literal, table and helper keys.
    for (const char* known : {"Again", "Classic Mode", "Insufficient Coins", "Are you sure to quit?", "Keep earning",
                              "Never give up!", "Sound: Typewriter", "Composer", "Tap Animation: OFF"}) {
        EXPECT_TRUE(keys.count(known)) << "the scan misses \"" << known << "\"";
    }

    engine::FileUtils::getInstance()->setSearchPaths({MARIVEL_LOCALIZATIONS_DIR});
    for (const LanguageInfo& language : LocalizedString::kLanguages) {
        engine::Dictionary* table = engine::PropertyList::dictionaryFromFile(language.fileName);
        ASSERT_NE(table, nullptr) << language.fileName;
        for (const auto& [key, where] : keys) {
            if (!needsTranslation(key)) continue;
            auto* text = dynamic_cast<engine::String*>(table->objectForKey(key));
            EXPECT_TRUE(text && !text->getString().empty())
                << "\"" << key << "\" (looked up at " << where << ") is missing from " << language.fileName;
        }
    }
    engine::FileUtils::destroyInstance();
}
