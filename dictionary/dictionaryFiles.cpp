/*
 * Gives the dictionary engine its raw file access: descriptors opened as FILE handles, positioned
 * reads through pread that leave the file offset alone, and stat snapshots compared field by field
 * to tell whether a file changed. TLineReader walks index lines through a buffer whose reads grow
 * from 512 bytes to 64 KiB, so reading an early line touches little of the file. TWindowReader
 * serves short reads from one 64 KiB window. Both read through ReadUpTo, which raises EInOutError
 * by way of RaiseInOutError; the other functions parse and trim the text these reads return.
 */
#include "dictionary/dictionaryFiles.h"

#include "platform/Exceptions.h"
#include "platform/FileFailure.h"
#include "platform/FileSystem.h"
#include "platform/PlainFile.h"
#include "platform/TextTrim.h"

#include <algorithm>
#include <bit>
#include <cerrno>
#include <charconv>
#include <fcntl.h>
#include <cstring>
#include <sys/stat.h>
#include <unistd.h>
#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace dictionary {

namespace {

constexpr size_t LineBufferSize = 65536;
constexpr size_t FirstLineFill = 512; // a reader of the first lines reads no more
constexpr size_t WindowSize = 65536;

bool SameTime(const timespec& first, const timespec& second)
{
    return first.tv_sec == second.tv_sec && first.tv_nsec == second.tv_nsec;
}

// With an errno of 0, as ReadAt passes for a short read, the message gets no system text; the
// fault kind still comes from FaultOf(errorNumber).
[[noreturn]] void RaiseInOutError(const std::string& what, const std::string& path, int errorNumber)
{
    std::string message = what + " \"" + path + "\"";
    if (errorNumber != 0)
        message += std::string(": ") + std::strerror(errorNumber);
    throw platform::EInOutError(message, platform::TFileAction::Read, path, platform::FaultOf(errorNumber));
}

} // namespace

size_t CountLineFeeds(const char* bytes, size_t count)
{
    size_t found = 0;
#if defined(__SSE2__)
    // 16 bytes at a time: each compare adds 1 to a byte counter per lane, and the counters are
    // summed before any of them can pass 255.
    const __m128i lineFeed = _mm_set1_epi8('\n');
    const __m128i zero = _mm_setzero_si128();
    while (count >= 16) {
        const size_t blocks = std::min<size_t>(count / 16, 255);
        __m128i counters = zero;
        for (size_t i = 0; i < blocks; ++i) {
            const __m128i chunk = _mm_loadu_si128(reinterpret_cast<const __m128i*>(bytes + 16 * i));
            // cmpeq gives 0xFF, that is -1, in each matching lane, so subtracting it adds 1 to
            // that lane's counter.
            counters = _mm_sub_epi8(counters, _mm_cmpeq_epi8(chunk, lineFeed));
        }
        // sad against zero sums each 8-byte half into a 16-bit value, at most 255 × 8 = 2040. The
        // low half's sum is read from the low 32 bits and the high half's from 16-bit element 4.
        const __m128i sums = _mm_sad_epu8(counters, zero);
        found += static_cast<size_t>(_mm_cvtsi128_si32(sums)) + static_cast<size_t>(_mm_extract_epi16(sums, 4));
        bytes += 16 * blocks;
        count -= 16 * blocks;
    }
#else
    // 8 bytes at a time: a byte of the word is zero exactly where the text holds an LF.
    constexpr uint64_t Low7 = 0x7F7F7F7F7F7F7F7Full;
    constexpr uint64_t LineFeeds = 0x0A0A0A0A0A0A0A0Aull;
    for (; count >= 8; bytes += 8, count -= 8) {
        uint64_t word;
        std::memcpy(&word, bytes, 8);
        const uint64_t x = word ^ LineFeeds;
        // Per byte, (x & 0x7F) + 0x7F sets bit 7 unless the low 7 bits are zero, and it never
        // carries into the next byte. ORing in x and Low7 and then inverting leaves bit 7 set only
        // for a zero byte. Example: an LF byte gives x = 0, so 0x7F | 0 | 0x7F inverted is 0x80,
        // one bit for popcount.
        const uint64_t zeroBytes = ~(((x & Low7) + Low7) | x | Low7);
        found += static_cast<size_t>(std::popcount(zeroBytes));
    }
#endif
    // The tail shorter than one block is counted byte by byte; with a count of 0 nothing is read.
    for (size_t i = 0; i < count; ++i)
        found += bytes[i] == '\n';
    return found;
}

TFileHandle OpenRawFile(const std::string& path)
{
    const int file = platform::OpenPlainFile(platform::NativePath(path), O_RDONLY);
    if (file < 0)
        return TFileHandle();
    // If fdopen fails, the descriptor still belongs here and is closed; on success the handle owns
    // it and fclose releases it.
    TFileHandle handle(::fdopen(file, "rb"));
    if (!handle)
        ::close(file);
    return handle;
}

TFileHandle OpenForReading(const std::string& path)
{
    TFileHandle file = OpenRawFile(path);
    if (!file)
        RaiseInOutError("Cannot open", path, errno);
    return file;
}

int64_t FileLength(std::FILE* file, const std::string& path)
{
    struct stat info {};
    if (::fstat(::fileno(file), &info) != 0)
        RaiseInOutError("Cannot tell the size of", path, errno);
    return static_cast<int64_t>(info.st_size);
}

bool TFileState::operator==(const TFileState& other) const
{
    return Device == other.Device && Inode == other.Inode && Size == other.Size && SameTime(Modified, other.Modified)
        && SameTime(Changed, other.Changed);
}

TFileState StateOf(const struct stat& info)
{
    return {info.st_dev, info.st_ino, info.st_size, info.st_mtim, info.st_ctim};
}

bool SameButChangeTime(TFileState first, const TFileState& second)
{
    first.Changed = second.Changed;
    return first == second;
}

TFileState OpenFileState(std::FILE* file, const std::string& path)
{
    struct stat info {};
    if (::fstat(::fileno(file), &info) != 0)
        RaiseInOutError("Cannot tell the state of", path, errno);
    return StateOf(info);
}

bool NamedFileState(const std::string& path, TFileState& state)
{
    struct stat info {};
    if (::stat(platform::NativePath(path).c_str(), &info) != 0)
        return false;
    state = StateOf(info);
    return true;
}

size_t ReadUpTo(std::FILE* file, int64_t start, size_t count, char* buffer, const std::string& path)
{
    // Positioned reads: no seek, and no second buffer behind the caller's.
    size_t done = 0;
    while (done < count) {
        const ssize_t got = ::pread(::fileno(file), buffer + done, count - done, static_cast<off_t>(start) + static_cast<off_t>(done));
        // A read interrupted by a signal is retried. A return of 0 means end of file, so fewer
        // than Count bytes come back.
        if (got < 0 && errno == EINTR)
            continue;
        if (got < 0)
            RaiseInOutError("Cannot read", path, errno);
        if (got == 0)
            break;
        done += static_cast<size_t>(got);
    }
    return done;
}

void ReadAt(std::FILE* file, int64_t start, size_t count, char* buffer, const std::string& path)
{
    if (ReadUpTo(file, start, count, buffer, path) != count)
        RaiseInOutError("Unexpected end of", path, 0);
}

TLineReader::TLineReader(std::FILE* file, const std::string& path)
    : file_(file), path_(path), buffer_(new char[LineBufferSize]), fillSize_(FirstLineFill)
{
}

// Each fill doubles the next one, 512, 1024 and so on up to 65536. Returns false only when no byte
// is left.
bool TLineReader::Fill()
{
    position_ = 0;
    end_ = ReadUpTo(file_, filePosition_, fillSize_, buffer_.get(), path_);
    filePosition_ += static_cast<int64_t>(end_);
    fillSize_ = std::min(fillSize_ * 2, LineBufferSize);
    return end_ > 0;
}

void TLineReader::Skip(int64_t count)
{
    // Stops once Count LFs are passed or the file ends; after that Next gives empty lines.
    while (count > 0 && (position_ < end_ || Fill())) {
        const char* begin = buffer_.get() + position_;
        const size_t available = end_ - position_;
        const size_t lineFeeds = CountLineFeeds(begin, available);
        // When the buffer holds fewer LFs than remain, all of it is consumed without locating
        // them. Otherwise the Count-th LF lies inside it, so memchr always finds each one.
        if (static_cast<int64_t>(lineFeeds) < count) {
            count -= static_cast<int64_t>(lineFeeds);
            position_ = end_;
            continue;
        }
        const char* cursor = begin;
        for (; count > 0; --count)
            cursor = static_cast<const char*>(std::memchr(cursor, '\n', begin + available - cursor)) + 1;
        position_ += static_cast<size_t>(cursor - begin);
    }
}

std::string TLineReader::Next()
{
    std::string line;
    while (position_ < end_ || Fill()) {
        const char* begin = buffer_.get() + position_;
        const size_t available = end_ - position_;
        const void* lineFeed = std::memchr(begin, '\n', available);
        const size_t length = lineFeed ? static_cast<size_t>(static_cast<const char*>(lineFeed) - begin) : available;
        line.append(begin, length);
        position_ += length;
        if (lineFeed) {
            ++position_;
            break;
        }
    }
    // The text ends at its first CR, so "12\r" gives "12"; with no CR, find returns npos and the
    // size stays.
    line.resize(std::min(line.size(), line.find('\r')));
    return line;
}

TWindowReader::TWindowReader(std::FILE* file, int64_t fileSize, const std::string& path)
    : file_(file), fileSize_(fileSize), path_(path), window_(WindowSize)
{
}

std::string_view TWindowReader::Read(int64_t start, size_t count)
{
    // Any range not wholly inside the loaded window, an earlier offset included, reloads the
    // window starting at Start.
    const bool inside = start >= windowStart_
        && start + static_cast<int64_t>(count) <= windowStart_ + static_cast<int64_t>(windowLength_);
    if (!inside) {
        windowStart_ = start;
        // Near the end the window is shorter: with a fileSize of 100000 and a start of 70000, it
        // loads 30000 bytes.
        windowLength_ = static_cast<size_t>(std::min<int64_t>(static_cast<int64_t>(window_.size()), fileSize_ - start));
        ReadAt(file_, windowStart_, windowLength_, window_.data(), path_);
    }
    return std::string_view(window_.data() + (start - windowStart_), count);
}

bool ParseIndexLine(std::string_view text, int32_t& value)
{
    const size_t first = text.find_first_not_of(' ');
    if (first == std::string_view::npos)
        return false;
    const char* begin = text.data() + first;
    const char* end = text.data() + text.size();
    int32_t parsed = 0;
    const auto result = std::from_chars(begin, end, parsed);
    // from_chars must reach the end of the text, so trailing blanks or a CR fail, as do values out
    // of the int32 range; a leading '-' is accepted. Example: "          1234" gives 1234.
    if (result.ec != std::errc() || result.ptr != end)
        return false;
    value = parsed;
    return true;
}

std::string TrimBlanks(std::string_view text)
{
    return platform::TrimControlAndSpace(text);
}

void RemoveControlBytes(std::string& text)
{
    // The cast keeps bytes 128 and above, which a signed char would hold as negative values.
    std::erase_if(text, [](char c) { return static_cast<unsigned char>(c) < ' '; });
}

} // namespace dictionary
