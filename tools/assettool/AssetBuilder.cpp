// The asset build: inputs are checked first, non-sound rows are made in order, sounds on a
// small pool of threads each of which drives its own ffmpeg, and the key, the list of outputs,
// the depfile and the stamp are written only once all of it succeeded.
#include "tools/assettool/AssetBuilder.h"

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <fcntl.h>
#include <set>
#include <sys/file.h>
#include <thread>
#include <unistd.h>

#include "tools/assettool/BitmapFontMaker.h"
#include "tools/assettool/Files.h"
#include "tools/assettool/JpegWriter.h"
#include "tools/assettool/PngWriter.h"
#include "tools/assettool/ProcessRunner.h"
#include "tools/assettool/ShapePainter.h"
#include "tools/assettool/SoundMaker.h"

namespace assettool {

namespace {

// A run is decided by comparing a hash of the inputs with the one stored in the root. build()
// takes the root's lock, computes the key, and either refreshes the key file or drops it, removes
// stale outputs, makes the rows and stores list and key again through finish(). Sound workers
// share the settings and the asset table, which they only read, and two atomics that hand out rows
// and signal failure. Steps report failure by returning false, and build() carries that in one
// flag so that the lock is released on every path after it was taken.
const char* const kKeyFile = ".marivel-assets.key";
const char* const kManifestFile = ".marivel-assets.list";
const char* const kLockFile = ".marivel-assets.lock";

struct Encoding {
    const char* sExtension;
    std::vector<std::string> codec;         // ffmpeg output options for it
};

// The encoded formats a sound row may name; .wav is written directly.
const std::vector<Encoding>& encodings() {
    // Built once on first use and constant afterwards, so the sound threads can read it together.
    static const std::vector<Encoding> kEncodings = {
        {".m4a", {"-c:a", "aac", "-b:a", "96k"}},
        {".mp3", {"-c:a", "libmp3lame", "-b:a", "128k"}},
    };
    return kEncodings;
}

std::string extensionOf(const std::string& name) {
    const size_t dot = name.rfind('.');
    // The result keeps its dot and starts at the last one: "give_up_normal.9.png" gives ".png",
    // and a name without a dot gives an empty string.
    return dot == std::string::npos ? std::string() : name.substr(dot);
}

std::string readText(const std::string& path) {
    std::vector<uint8_t> bytes;
    // An unreadable file reads as empty text. For the key that can never equal 16 digits and a
    // newline, so it means a rebuild; for the list it means nothing to remove.
    if (!Files::readAll(path, bytes)) return {};
    return std::string(bytes.begin(), bytes.end());
}

// Make-style escaping for the depfile: spaces, '#' and '$' would otherwise split or expand.
std::string depEscape(const std::string& path) {
    std::string out;
    for (char c : path) {
        if (c == ' ' || c == '#' || c == '\\') out += '\\';
        if (c == '$') out += '$';
        out += c;
    }
    return out;
}

}  // namespace

AssetBuilder::AssetBuilder(BuildSettings settings) : m_settings(std::move(settings)) {
    // The work folder lies under the resource root so that makeSound() can move a finished file
    // into place with rename, which does not work across file systems.
    m_sWorkFolder = Files::join(m_settings.sOutRoot, ".work");
    // At least one job, or makeSounds() would start no thread and report success with no sound
    // made.
    m_settings.nJobs = std::clamp(m_settings.nJobs, 1, 32);
}

std::string AssetBuilder::inputPath(const AssetRow& row) const {
    switch (row.root) {
        case InputRoot::NodeModules: return Files::join(m_settings.sNodeModules, row.sSource);
        case InputRoot::SystemFonts: return Files::join(m_settings.sSystemFonts, row.sSource);
        case InputRoot::Repository: return Files::join(m_settings.sRepository, row.sSource);
        // Rows that are drawn or synthesised have no input file; the empty path tells inputs() to
        // leave them out.
        case InputRoot::None: break;
    }
    return {};
}

std::vector<std::string> AssetBuilder::inputs() const {
    std::vector<std::string> list = m_settings.recipeSources;
    bool soundfont = false;
    for (const AssetRow& row : assetTable()) {
        const std::string path = inputPath(row);
        // Several rows may share a source, as the interface font is both copied and turned into
        // the bitmap font; it is listed once. The order follows the table and matters, because
        // computeKey() hashes in this order.
        if (!path.empty() && std::find(list.begin(), list.end(), path) == list.end()) list.push_back(path);
        // Only sounds with piano keys need the soundfont; those made from partials and bursts have
        // an empty key list.
        soundfont = soundfont || (row.kind == AssetKind::Sound && !row.sound.keys.empty());
    }
    if (soundfont) list.push_back(m_settings.sSoundfont);
    return list;
}

std::vector<std::string> AssetBuilder::outputs() const {
    std::vector<std::string> list;
    for (const AssetRow& row : assetTable()) {
        if (row.kind == AssetKind::BitmapFont) {
            // One font row yields two files: "score_font" gives score_font.fnt and score_font.png.
            // The names are relative to the resource root, which is also how the list file stores
            // them.
            list.push_back(Files::join(row.sFolder, row.sName + ".fnt"));
            list.push_back(Files::join(row.sFolder, row.sName + ".png"));
        } else {
            list.push_back(Files::join(row.sFolder, row.sName));
        }
    }
    return list;
}

bool AssetBuilder::computeKey(uint64_t& key) const {
    // The seed stands for the recipe as a whole: changing this 16-byte text changes every key and
    // so remakes everything.
    key = Files::hash("marivel-assets-1", 16);
    bool ok = true;
    for (const std::string& path : inputs()) {
        std::vector<uint8_t> bytes;
        if (!Files::readAll(path, bytes)) {
            std::fprintf(stderr, "marivel_assets: missing input %s%s\n", path.c_str(),
                         path.find("node_modules") != std::string::npos
                             ? " (run scripts/setup, which runs npm ci)" : "");
            // Carry on after a missing input, so that one run reports all of them.
            ok = false;
            continue;
        }
        // The path is hashed along with the contents, so a renamed or reordered input also changes
        // the key.
        key = Files::hash(path.data(), path.size(), key);
        key = Files::hash(bytes.data(), bytes.size(), key);
    }
    // Only the command's text counts here; replacing the program behind the same name does not
    // change the key.
    key = Files::hash(m_settings.sFfmpeg.data(), m_settings.sFfmpeg.size(), key);
    return ok;
}

bool AssetBuilder::build() {
    if (m_settings.sOutRoot.empty() || !Files::makeFolders(m_settings.sOutRoot)) {
        std::fprintf(stderr, "marivel_assets: cannot make the resource root '%s'\n", m_settings.sOutRoot.c_str());
        return false;
    }
    // Builds of several presets share the root; one at a time writes it.
    const std::string lockPath = Files::join(m_settings.sOutRoot, kLockFile);
    // flock waits until another build lets go. O_CLOEXEC keeps this descriptor, and the lock tied
    // to it, out of the ffmpeg processes started later.
    const int lock = ::open(lockPath.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
    if (lock < 0 || ::flock(lock, LOCK_EX) != 0) {
        std::fprintf(stderr, "marivel_assets: cannot lock %s\n", lockPath.c_str());
        if (lock >= 0) ::close(lock);
        return false;
    }
    bool ok = false;
    uint64_t key = 0;
    if (computeKey(key)) {
        char keyText[32];
        // Zero-padded to 16 hex digits, so key 255 is stored as 00000000000000ff and a newline.
        // finish() must write exactly this format, or the comparison below never matches.
        std::snprintf(keyText, sizeof keyText, "%016llx\n", static_cast<unsigned long long>(key));
        const std::vector<std::string> current = outputs();
        bool upToDate = !m_settings.bForce && readText(Files::join(m_settings.sOutRoot, kKeyFile)) == keyText;
        // Outputs are checked for existence only; one edited by hand still counts as current.
        for (const std::string& out : current) {
            upToDate = upToDate && Files::exists(Files::join(m_settings.sOutRoot, out));
        }
        if (upToDate) {
            // Rewritten so that its time says this run checked it: the build system watches it
            // to notice a removed resource root.
            const std::string keyPath = Files::join(m_settings.sOutRoot, kKeyFile);
            ok = Files::writeAll(keyPath, keyText, std::char_traits<char>::length(keyText));
        } else {
            ::unlink(Files::join(m_settings.sOutRoot, kKeyFile).c_str());
            // With the key file gone before any output changes, a run that stops halfway leaves no
            // key behind and the next one starts over.
            ok = true;
            for (const std::string& folder : resourceFolders()) {
                // The call comes before "&& ok" so that the remaining folders are still attempted
                // after one fails.
                ok = Files::makeFolders(Files::join(m_settings.sOutRoot, folder)) && ok;
            }
            ok = ok && Files::makeFolders(m_sWorkFolder);
            removeStaleOutputs(current);
            for (const AssetRow& row : assetTable()) {
                if (!ok) break;
                // Sounds are left for makeSounds(), which runs after these rows.
                if (row.kind != AssetKind::Sound) ok = makeRow(row);
            }
            ok = ok && makeSounds();
            ::rmdir(m_sWorkFolder.c_str());
            ok = ok && finish(key, current);
        }
    }
    // This also runs when nothing had to be remade, so the build system still gets a fresh depfile
    // and stamp.
    ok = ok && writeDepfileAndStamp();
    ::flock(lock, LOCK_UN);
    ::close(lock);
    return ok;
}

bool AssetBuilder::makeRow(const AssetRow& row) {
    const std::string folder = Files::join(m_settings.sOutRoot, row.sFolder);
    const std::string out = Files::join(folder, row.sName);
    switch (row.kind) {
        case AssetKind::CopyFile: {
            std::vector<uint8_t> bytes;
            if (!Files::readAll(inputPath(row), bytes)) {
                std::fprintf(stderr, "marivel_assets: cannot read %s\n", inputPath(row).c_str());
                return false;
            }
            return Files::writeAll(out, bytes.data(), bytes.size());
        }
        case AssetKind::SolidPng: return PngWriter::write(PngWriter::solid(row.nSize), out);
        case AssetKind::DiscPng: return PngWriter::write(PngWriter::disc(row.nSize), out);
        case AssetKind::ShapePng:
            if (extensionOf(row.sName) == ".jpg") {
                return JpegWriter::write(ShapePainter::paint(row.shape, row.nSize, row.nHeight), out);
            }
            return PngWriter::write(ShapePainter::paint(row.shape, row.nSize, row.nHeight), out);
        case AssetKind::BitmapFont:
            return BitmapFontMaker::make(inputPath(row), row.nSize, row.sCharacters, folder, row.sName);
        // Sound rows go through makeSound(), which needs the row's index; one that lands here is
        // an error.
        case AssetKind::Sound: return false;
    }
    return false;
}

bool AssetBuilder::makeSound(const AssetRow& row, size_t index) {
    Pcm pcm;
    if (!SoundMaker::render(row.sound, m_settings.sSoundfont, pcm)) {
        std::fprintf(stderr, "marivel_assets: cannot render %s\n", row.sName.c_str());
        return false;
    }
    const std::string out = Files::join(Files::join(m_settings.sOutRoot, row.sFolder), row.sName);
    const std::string extension = extensionOf(row.sName);
    // A .wav goes straight to its final place and needs no ffmpeg.
    if (extension == ".wav") return SoundMaker::writeWav(pcm, out);

    const Encoding* encoding = nullptr;
    for (const Encoding& e : encodings()) {
        if (extension == e.sExtension) encoding = &e;
    }
    if (!encoding) {
        std::fprintf(stderr, "marivel_assets: no encoding for %s\n", row.sName.c_str());
        return false;
    }
    // ffmpeg only ever sees numbered names in the work folder; the real name is set by rename.
    const std::string wav = Files::join(m_sWorkFolder, std::to_string(index) + ".wav");
    const std::string encoded = Files::join(m_sWorkFolder, std::to_string(index) + extension);
    if (!SoundMaker::writeWav(pcm, wav)) return false;
    std::vector<std::string> argv = {
        m_settings.sFfmpeg, "-nostdin", "-hide_banner", "-loglevel", "error", "-y",
        "-i", wav, "-map_metadata", "-1", "-fflags", "+bitexact", "-flags:a", "+bitexact",
        "-ar", "44100",
    };
    // ffmpeg applies options to the file named after them, so the codec options must precede the
    // output path.
    argv.insert(argv.end(), encoding->codec.begin(), encoding->codec.end());
    argv.push_back(encoded);
    // The rename happens only after ffmpeg succeeded, so a half-encoded file never appears under
    // the real name.
    const bool ok = ProcessRunner::run(argv) && ::rename(encoded.c_str(), out.c_str()) == 0;
    ::unlink(wav.c_str());
    if (!ok) {
        ::unlink(encoded.c_str());
        std::fprintf(stderr, "marivel_assets: cannot encode %s\n", row.sName.c_str());
    }
    return ok;
}

bool AssetBuilder::makeSounds() {
    std::vector<size_t> rows;
    for (size_t i = 0; i < assetTable().size(); ++i) {
        if (assetTable()[i].kind == AssetKind::Sound) rows.push_back(i);
    }
    std::atomic<size_t> next{0};
    std::atomic<bool> failed{false};
    auto worker = [&] {
        for (;;) {
            // fetch_add gives each position to exactly one worker. After a failure the others
            // finish the sound in hand and then stop.
            const size_t at = next.fetch_add(1);
            if (at >= rows.size() || failed.load()) return;
            if (!makeSound(assetTable()[rows[at]], rows[at])) failed.store(true);
        }
    };
    std::vector<std::thread> threads;
    // No more threads than sounds; with no sound rows none start and the result is true.
    const size_t count = std::min(rows.size(), static_cast<size_t>(m_settings.nJobs));
    for (size_t i = 0; i < count; ++i) threads.emplace_back(worker);
    // The workers hold references to this function's locals, so all must be joined before it
    // returns.
    for (std::thread& t : threads) t.join();
    return !failed.load();
}

void AssetBuilder::removeStaleOutputs(const std::vector<std::string>& current) const {
    const std::set<std::string> keep(current.begin(), current.end());
    const std::string previous = readText(Files::join(m_settings.sOutRoot, kManifestFile));
    size_t start = 0;
    while (start < previous.size()) {
        size_t end = previous.find('\n', start);
        // A last line without a newline runs to the end of the text; start then passes the size
        // and the loop ends.
        if (end == std::string::npos) end = previous.size();
        const std::string name = previous.substr(start, end - start);
        start = end + 1;
        // Only names this tool wrote earlier, and never anything outside the root.
        if (name.empty() || name.find("..") != std::string::npos || name[0] == '/' || keep.count(name)) continue;
        ::unlink(Files::join(m_settings.sOutRoot, name).c_str());
    }
}

bool AssetBuilder::finish(uint64_t key, const std::vector<std::string>& current) const {
    std::string manifest;
    for (const std::string& name : current) manifest += name + "\n";
    char keyText[32];
    std::snprintf(keyText, sizeof keyText, "%016llx\n", static_cast<unsigned long long>(key));
    const std::string keyPath = Files::join(m_settings.sOutRoot, kKeyFile);
    // The key goes last, because it is what marks the root as complete: if the list cannot be
    // written there is no key, and the next run rebuilds.
    return Files::writeAll(Files::join(m_settings.sOutRoot, kManifestFile), manifest.data(), manifest.size()) &&
           Files::writeAll(keyPath, keyText, std::char_traits<char>::length(keyText));
}

bool AssetBuilder::writeDepfileAndStamp() const {
    if (!m_settings.sDepfile.empty()) {
        const std::string target = m_settings.sStamp.empty() ? std::string("assets") : m_settings.sStamp;
        std::string dep = depEscape(target) + ":";
        // Each input goes on its own continued line, in the form "target: \" followed by an
        // indented path.
        for (const std::string& path : inputs()) dep += " \\\n  " + depEscape(path);
        dep += "\n";
        if (!Files::writeAll(m_settings.sDepfile, dep.data(), dep.size())) return false;
    }
    // The stamp comes after the depfile, so a failed depfile leaves the stamp untouched.
    if (!m_settings.sStamp.empty()) {
        const std::string text = "resources complete\n";
        if (!Files::writeAll(m_settings.sStamp, text.data(), text.size())) return false;
    }
    return true;
}

}  // namespace assettool
