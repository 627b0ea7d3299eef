// Zip reading. Archives come from downloads, so every offset and length is checked against
// the bytes actually there, and the decompressor is bounded by the size the entry declares.
#include "core/util/ZipArchive.h"

#include <cstring>

#include "engine/base/Log.h"
#include "engine/storage/FileUtils.h"

namespace {

// --- Inflate (RFC 1951) ---------------------------------------------------------------------

constexpr int kMaxBits = 15;

// Reads deflate's bits from the lowest bit of each byte upwards. From a first byte of 5 (binary
// 101), bits(1) gives 1 and bits(2) then gives 2. Whole bytes are loaded only as needed, so fewer
// than 8 bits are left over after a read.
struct BitReader {
    const unsigned char* in;
    size_t length;
    size_t pos = 0;
    uint32_t bitBuffer = 0;
    int bitCount = 0;
    // Set when the input runs out and never cleared. Values read from then on mean nothing, so
    // callers may do several reads and check once, but must check before using the results.
    bool bError = false;

    // Callers ask for 13 bits at most, so no more than 20 are held at once. A need of 0 reads
    // nothing and gives 0, which the extra-bit tables rely on.
    int bits(int need) {
        uint32_t value = bitBuffer;
        while (bitCount < need) {
            if (pos >= length) {
                bError = true;
                return 0;
            }
            value |= static_cast<uint32_t>(in[pos++]) << bitCount;
            bitCount += 8;
        }
        bitBuffer = need == 32 ? 0 : value >> need;
        bitCount -= need;
        return static_cast<int>(value & ((1u << need) - 1));
    }
};

// A canonical code: count[n] is how many symbols have codes of n bits (count[0] the unused ones),
// and symbol lists the used ones by code length, then by value. No codes are stored, as decode()
// derives them from the counts.
struct Huffman {
    short count[kMaxBits + 1];
    short symbol[288];
};

// Takes one bit at a time, keeping the first code of the current length and the place of its
// symbol. With lengths A=2, B=1, C=2 the list is B, A, C. Bits 1, 1 miss at length 1 (code 1, only
// code 0 used), then make code 3 against a first code of 2, so symbol[1 + 1] is C. Answers -1 when
// the input ends or no code matches within 15 bits.
int decode(BitReader& s, const Huffman& h) {
    int code = 0, first = 0, index = 0;
    for (int len = 1; len <= kMaxBits; ++len) {
        code |= s.bits(1);
        if (s.bError) return -1;
        const int count = h.count[len];
        if (code - count < first) return h.symbol[index + (code - first)];
        index += count;
        first += count;
        first <<= 1;
        code <<= 1;
    }
    return -1;
}

// 0 for a complete code, > 0 for an incomplete one, < 0 for an over-subscribed one.
int construct(Huffman& h, const short* length, int n) {
    std::memset(h.count, 0, sizeof h.count);
    for (int s = 0; s < n; ++s) h.count[length[s]]++;
    // No symbol used at all counts as complete, but any decode() with it then fails. This lets a
    // block without copies have an empty distance code.
    if (h.count[0] == n) return 0;
    int left = 1;
    for (int len = 1; len <= kMaxBits; ++len) {
        // left is the number of unused codes at this length; each further bit doubles it. Lengths
        // 1, 2, 2 give 1, then 0: complete. Three codes of length 1 give -1.
        left <<= 1;
        left -= h.count[len];
        if (left < 0) return left;
    }
    short offs[kMaxBits + 1];
    offs[1] = 0;
    // offs[n] is where the symbols of length n start in the list. Filling by rising s keeps equal
    // lengths in symbol order, which decode() depends on.
    for (int len = 1; len < kMaxBits; ++len) offs[len + 1] = static_cast<short>(offs[len] + h.count[len]);
    for (int s = 0; s < n; ++s) {
        if (length[s] != 0) h.symbol[offs[length[s]]++] = static_cast<short>(s);
    }
    return left;
}

// Copy lengths for symbols 257 and up, with the number of extra bits to add: symbol 266 is index
// 9, so 13 plus one bit, 13 or 14.
const short kLengthBase[29] = {3,  4,  5,  6,  7,  8,  9,  10, 11,  13,  15,  17,  19,  23, 27,
                               31, 35, 43, 51, 59, 67, 83, 99, 115, 131, 163, 195, 227, 258};
const short kLengthExtra[29] = {0, 0, 0, 0, 0, 0, 0, 0, 1, 1, 1, 1, 2, 2, 2,
                                2, 3, 3, 3, 3, 4, 4, 4, 4, 5, 5, 5, 5, 0};
// Copy distances in the same scheme: distance symbol 6 is 9 plus two extra bits, 9 to 12.
const short kDistBase[30] = {1,   2,   3,   4,   5,   7,    9,    13,   17,   25,   33,   49,   65,    97,    129,
                             193, 257, 385, 513, 769, 1025, 1537, 2049, 3073, 4097, 6145, 8193, 12289, 16385, 24577};
const short kDistExtra[30] = {0, 0, 0, 0, 1, 1, 2, 2, 3, 3, 4, 4, 5, 5, 6,
                              6, 7, 7, 8, 8, 9, 9, 10, 10, 11, 11, 12, 12, 13, 13};

// Decodes one block's symbols until its end mark, 256. Below 256 a symbol is a byte to add; above,
// it starts a copy from earlier output. limit covers the whole output, not just this block.
bool codes(BitReader& s, const Huffman& lengths, const Huffman& distances, size_t limit,
           std::vector<unsigned char>& out) {
    for (;;) {
        int symbol = decode(s, lengths);
        if (symbol < 0) return false;
        if (symbol < 256) {
            if (out.size() >= limit) return false;
            out.push_back(static_cast<unsigned char>(symbol));
        } else if (symbol == 256) {
            return true;
        } else {
            symbol -= 257;
            // The fixed code also has codes for 286 and 287, which have no entry in the length
            // tables.
            if (symbol >= 29) return false;
            const size_t len = static_cast<size_t>(kLengthBase[symbol] + s.bits(kLengthExtra[symbol]));
            const int d = decode(s, distances);
            if (d < 0 || d >= 30) return false;
            const size_t dist = static_cast<size_t>(kDistBase[d] + s.bits(kDistExtra[d]));
            // Must come before the copy: an exhausted reader gives false numbers, and a distance
            // beyond the output would index before its start.
            if (s.bError || dist > out.size() || out.size() + len > limit) return false;
            // Bytes are taken one by one while out grows, so with "ab", distance 2 and length 5
            // the copy adds "ababa".
            for (size_t i = 0; i < len; ++i) {
                const unsigned char b = out[out.size() - dist];  // copies may overlap themselves
                out.push_back(b);
            }
        }
    }
}

bool stored(BitReader& s, size_t limit, std::vector<unsigned char>& out) {
    // A stored block starts on a byte boundary. Fewer than 8 bits are held, so dropping them skips
    // just the rest of the current byte.
    s.bitBuffer = 0;
    s.bitCount = 0;
    if (s.length - s.pos < 4) return false;
    const size_t len = s.in[s.pos] | s.in[s.pos + 1] << 8;
    const size_t nlen = s.in[s.pos + 2] | s.in[s.pos + 3] << 8;
    s.pos += 4;
    // nlen must be the complement of len: 0x0005 goes with 0xFFFA.
    if (len != (~nlen & 0xffff) || s.length - s.pos < len || out.size() + len > limit) return false;
    out.insert(out.end(), s.in + s.pos, s.in + s.pos + len);
    s.pos += len;
    return true;
}

bool fixed(BitReader& s, size_t limit, std::vector<unsigned char>& out) {
    static Huffman lengths, distances;
    // Built on the first call; C++ runs a static's initializer once even with several threads. The
    // 30 distance codes leave two 5-bit codes unused, and decode() answers -1 for those.
    static const bool built = [] {
        short l[288];
        int i = 0;
        for (; i < 144; ++i) l[i] = 8;
        for (; i < 256; ++i) l[i] = 9;
        for (; i < 280; ++i) l[i] = 7;
        for (; i < 288; ++i) l[i] = 8;
        construct(lengths, l, 288);
        for (i = 0; i < 30; ++i) l[i] = 5;
        construct(distances, l, 30);
        return true;
    }();
    (void)built;
    return codes(s, lengths, distances, limit, out);
}

// Reads a block that brings its own codes: first a small code for code lengths, then with it the
// literal and distance lengths as one list, from which both real codes are built.
bool dynamic(BitReader& s, size_t limit, std::vector<unsigned char>& out) {
    static const short kOrder[19] = {16, 17, 18, 0, 8, 7, 9, 6, 10, 5, 11, 4, 12, 3, 13, 2, 14, 1, 15};
    const int nlen = s.bits(5) + 257, ndist = s.bits(5) + 1, ncode = s.bits(4) + 4;
    if (s.bError || nlen > 286 || ndist > 30) return false;
    // Room for the largest accepted list, 286 + 30. Zeroed, because the small code's lengths that
    // are not sent must count as unused.
    short lengths[320] = {};
    for (int i = 0; i < ncode; ++i) lengths[kOrder[i]] = static_cast<short>(s.bits(3));
    if (s.bError) return false;
    Huffman lencode, distcode;
    if (construct(lencode, lengths, 19) != 0) return false;
    // The list overwrites the small code's lengths in the same array; lencode is already built
    // from them, and at least 258 entries replace all 19.
    for (int index = 0; index < nlen + ndist;) {
        int symbol = decode(s, lencode);
        if (symbol < 0) return false;
        if (symbol < 16) {
            lengths[index++] = static_cast<short>(symbol);
            continue;
        }
        short len = 0;
        int repeat;
        if (symbol == 16) {
            // A repeat of the previous length needs one before it.
            if (index == 0) return false;
            len = lengths[index - 1];
            repeat = 3 + s.bits(2);
        } else if (symbol == 17) {
            repeat = 3 + s.bits(3);
        } else {
            repeat = 11 + s.bits(7);
        }
        // A run may cross from the literal lengths into the distance lengths, so only the joint
        // total bounds it.
        if (s.bError || index + repeat > nlen + ndist) return false;
        while (repeat--) lengths[index++] = len;
    }
    // Without a code for 256 the block could never end.
    if (lengths[256] == 0) return false;
    int err = construct(lencode, lengths, nlen);
    // An incomplete code is accepted only when it has a single symbol. The distance code below
    // follows the same rule.
    if (err < 0 || (err > 0 && nlen - lencode.count[0] != 1)) return false;
    err = construct(distcode, lengths + nlen, ndist);
    if (err < 0 || (err > 0 && ndist - distcode.count[0] != 1)) return false;
    return codes(s, lencode, distcode, limit, out);
}

// --- Zip structure ----------------------------------------------------------------------------

uint16_t u16(const unsigned char* p) { return static_cast<uint16_t>(p[0] | p[1] << 8); }
// Little-endian and byte by byte, so it works at any alignment. The casts keep a top byte of 0x80
// or more out of a signed int's sign bit.
uint32_t u32(const unsigned char* p) {
    return static_cast<uint32_t>(p[0]) | static_cast<uint32_t>(p[1]) << 8 | static_cast<uint32_t>(p[2]) << 16 |
           static_cast<uint32_t>(p[3]) << 24;
}

// Signatures as u32() reads them: this one is the bytes 50 4B 05 06 in the archive.
constexpr uint32_t kEndSignature = 0x06054b50;
constexpr uint32_t kCentralSignature = 0x02014b50;
constexpr uint32_t kLocalSignature = 0x04034b50;

// Relative, no "." or ".." part, no backslash, no control character.
bool safeName(const std::string& name) {
    if (name.empty() || name[0] == '/') return false;
    size_t start = 0;
    for (;;) {
        const size_t slash = name.find('/', start);
        const std::string part = name.substr(start, slash == std::string::npos ? std::string::npos : slash - start);
        if (part == "." || part == "..") return false;
        if (part.empty() && slash != std::string::npos && slash + 1 != name.size()) return false;  // "a//b"
        if (slash == std::string::npos) break;
        start = slash + 1;
    }
    // Unsigned, so bytes of UTF-8 letters are not taken for negative values below 0x20.
    for (unsigned char c : name) {
        if (c < 0x20 || c == 0x7f || c == '\\') return false;
    }
    return true;
}

// Always answers false, so a check can log its reason and leave in one statement.
bool refuse(const char* why) {
    engine::log(engine::LogLevel::Warning, "ZipArchive: archive refused: %s", why);
    return false;
}

}  // namespace

// The common reflected CRC-32, a byte per step through a table built on first use. "123456789"
// gives 0xCBF43926, and no data gives 0.
uint32_t ZipArchive::crc32(const unsigned char* data, size_t length) {
    static uint32_t table[256];
    static const bool built = [] {
        for (uint32_t i = 0; i < 256; ++i) {
            uint32_t c = i;
            for (int k = 0; k < 8; ++k) c = c & 1 ? 0xEDB88320u ^ (c >> 1) : c >> 1;
            table[i] = c;
        }
        return true;
    }();
    (void)built;
    uint32_t crc = 0xFFFFFFFFu;
    for (size_t i = 0; i < length; ++i) crc = table[(crc ^ data[i]) & 0xff] ^ (crc >> 8);
    return crc ^ 0xFFFFFFFFu;
}

// Runs the blocks in turn over one output, so a copy may reach back into an earlier block. On
// failure out may hold the part decoded so far. Bytes after the last block are ignored.
bool ZipArchive::inflate(const unsigned char* in, size_t length, size_t limit, std::vector<unsigned char>& out) {
    out.clear();
    if (!in && length > 0) return false;
    BitReader s{in, length};
    int last;
    do {
        last = s.bits(1);
        const int type = s.bits(2);
        if (s.bError) return false;
        bool ok;
        if (type == 0) ok = stored(s, limit, out);
        else if (type == 1) ok = fixed(s, limit, out);
        else if (type == 2) ok = dynamic(s, limit, out);
        else ok = false;
        if (!ok) return false;
    } while (!last);
    return true;
}

bool ZipArchive::readAll(const std::vector<unsigned char>& archive, std::vector<Entry>& entries) {
    entries.clear();
    const size_t size = archive.size();
    const unsigned char* z = archive.data();
    if (size < 22) return refuse("too short");
    // The end record sits in the last 22 + 65535 bytes (after it only its comment).
    size_t end = std::string::npos;
    const size_t lowest = size > 22 + 65535 ? size - 22 - 65535 : 0;
    // Searches backwards from the last place a 22-byte record fits, lowest included: for 100
    // bytes, from 78 down to 0. The decrement inside the test keeps the unsigned index from
    // wrapping within the loop.
    for (size_t at = size - 22 + 1; at-- > lowest;) {
        // The record and its comment must end exactly at the archive's end, which rules out most
        // chance signatures inside a comment.
        if (u32(z + at) == kEndSignature && at + 22 + u16(z + at + 20) == size) {
            end = at;
            break;
        }
    }
    if (end == std::string::npos) return refuse("no end record");
    const unsigned char* e = z + end;
    const uint16_t count = u16(e + 10);
    const uint32_t dirSize = u32(e + 12), dirOffset = u32(e + 16);
    if (u16(e + 4) != 0 || u16(e + 6) != 0 || u16(e + 8) != count) return refuse("spans several disks");
    if (count == 0xFFFF || dirOffset == 0xFFFFFFFFu) return refuse("zip64");
    // Compared by subtraction after dirOffset is known to be at most end, so large 32-bit values
    // cannot overflow a sum.
    if (dirOffset > end || dirSize > end - dirOffset) return refuse("directory outside the archive");

    // Filled aside and swapped in at the end, so a refused archive leaves entries empty.
    std::vector<Entry> found;
    size_t at = dirOffset;
    for (uint16_t i = 0; i < count; ++i) {
        // at never passes end, since each step forward is checked first; the subtraction therefore
        // cannot wrap.
        if (end - at < 46 || u32(z + at) != kCentralSignature) return refuse("damaged directory");
        const unsigned char* c = z + at;
        const uint16_t flags = u16(c + 8), method = u16(c + 10);
        const uint32_t crc = u32(c + 16), packed = u32(c + 20), unpacked = u32(c + 24);
        const uint16_t nameLen = u16(c + 28), extraLen = u16(c + 30), commentLen = u16(c + 32);
        const uint32_t localOffset = u32(c + 42);
        if (end - at - 46 < static_cast<size_t>(nameLen) + extraLen + commentLen) return refuse("damaged directory");
        Entry entry;
        entry.m_sName.assign(reinterpret_cast<const char*>(c + 46), nameLen);
        at += 46 + static_cast<size_t>(nameLen) + extraLen + commentLen;

        if (!safeName(entry.m_sName)) return refuse("an entry name leaves the folder");
        if (flags & 0x1) return refuse("encrypted entry");
        if (packed == 0xFFFFFFFFu || unpacked == 0xFFFFFFFFu || localOffset == 0xFFFFFFFFu) return refuse("zip64");
        if (unpacked > kMaxEntrySize) return refuse("entry too large");
        if (localOffset > dirOffset || dirOffset - localOffset < 30 || u32(z + localOffset) != kLocalSignature) {
            return refuse("damaged local header");
        }
        const unsigned char* l = z + localOffset;
        // Name and extra lengths come from the local header, as its extra field may differ from
        // the directory's. Sizes and checksum come from the directory, because a local header may
        // leave them zero. With offset 0, a 5-byte name and no extra field, data starts at 35.
        const size_t dataStart = localOffset + 30 + static_cast<size_t>(u16(l + 26)) + u16(l + 28);
        if (dataStart > dirOffset || dirOffset - dataStart < packed) return refuse("entry data outside the archive");

        // back() needs a non-empty name, which safeName() has ensured above.
        entry.m_bFolder = entry.m_sName.back() == '/';
        if (entry.m_bFolder) {
            if (unpacked != 0) return refuse("a folder entry with data");
        } else if (method == 0) {
            if (packed != unpacked) return refuse("stored sizes differ");
            entry.m_data.assign(z + dataStart, z + dataStart + packed);
        } else if (method == 8) {
            // The declared size is the output limit, so decoding stops as soon as it would be
            // exceeded; a shorter result is caught by the size check below.
            if (!inflate(z + dataStart, packed, unpacked, entry.m_data)) return refuse("damaged compressed data");
        } else {
            return refuse("unsupported compression method");
        }
        if (entry.m_data.size() != unpacked) return refuse("size mismatch");
        if (!entry.m_bFolder && crc32(entry.m_data.data(), entry.m_data.size()) != crc) return refuse("checksum mismatch");
        found.push_back(std::move(entry));
    }
    entries.swap(found);
    return true;
}

// Holds the archive and all its decoded entries in memory before the first write. A write that
// fails later stops the run, and files already written stay.
bool ZipArchive::extractAll(const std::string& zipPath, const std::string& folder) {
    engine::FileUtils* files = engine::FileUtils::getInstance();
    std::vector<unsigned char> archive;
    if (!files->isFileExist(zipPath)) {
        engine::log(engine::LogLevel::Warning, "ZipArchive: no archive at '%s'", zipPath.c_str());
        return false;
    }
    archive = files->getDataFromFile(zipPath);
    std::vector<Entry> entries;
    if (!readAll(archive, entries)) return false;
    for (const Entry& entry : entries) {
        // Joined as plain text, so the folder should end in "/": "out" and "a.txt" would give
        // "outa.txt" beside it.
        const std::string path = folder + entry.m_sName;
        if (entry.m_bFolder) {
            if (!files->createDirectory(path)) return false;
            continue;
        }
        // Archives need not list their folders, so each file's parent is created first. A slash at
        // 0 means the root, which needs no creating.
        const size_t slash = path.rfind('/');
        if (slash != std::string::npos && slash > 0 && !files->createDirectory(path.substr(0, slash))) return false;
        if (!files->writeDataToFile(entry.m_data.data(), entry.m_data.size(), path)) return false;
    }
    return true;
}
