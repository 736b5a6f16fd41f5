// The command line's reading of records on any bytes, delivered in reads of any size: nothing
// is lost, reordered or changed, each record is the one a plain splitter of the whole input
// finds (so one output record stands for each input record), its line number follows the line
// breaks, and the fields split and quoted back give the same bytes and values.
// Each input is read twice: as lines, and as CSV.
//   byte 0: below 0x80 a small record limit (byte % 32 bytes), so that long records come in
//           pieces; else the limit is 1 MiB
//   byte 1: the delimiter: with bit 7 one of ; , tab space |, else the byte itself if the
//           command line accepts it as a delimiter (ASCII, not CR, LF or a quote), else ;
//   byte 2: n, bits 0-2: the n bytes that follow give the sizes of the reads in turn (1 + byte);
//           none: each read as large as asked
//   the rest: the input.

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "cli/records.h"
#include "fuzz_checks.h"

namespace {

using dralvo::fuzz::Check;
namespace cli = dralvo::cli;

constexpr std::size_t kLargeLimit = std::size_t{1} << 20;

// Bytes in memory, handed out in reads whose sizes come in turn from `sizes` (empty: as asked).
class ChunkedSource : public cli::ByteSource {
 public:
  ChunkedSource(std::string_view bytes, std::vector<std::size_t> sizes)
      : bytes_(bytes), sizes_(std::move(sizes)) {}

  std::size_t Read(char* buffer, std::size_t size) override {
    std::size_t count = std::min(size, bytes_.size() - at_);
    if (!sizes_.empty()) count = std::min(count, sizes_[reads_++ % sizes_.size()]);
    std::copy_n(bytes_.data() + at_, count, buffer);
    at_ += count;
    return count;
  }

 private:
  std::string_view bytes_;
  std::vector<std::size_t> sizes_;
  std::size_t at_ = 0;
  std::size_t reads_ = 0;
};

// A record as a plain splitter of the whole input sees it.
struct Expected {
  std::string_view text;    // without its line end
  std::string_view ending;  // "\n", "\r\n" or ""
  std::size_t line = 0;
  bool unclosedQuote = false;
  std::vector<std::string_view> fields;  // CSV only
};

// Splits the whole input (after the mark) at once, looking ahead at a quote in a quoted field
// to tell a doubled quote from the closing one.
std::vector<Expected> Reference(std::string_view input, std::optional<char> delimiter) {
  std::vector<Expected> records;
  std::size_t line = 1;
  std::size_t i = 0;
  while (i < input.size()) {
    Expected record;
    record.line = line;
    const std::size_t begin = i;
    std::size_t fieldBegin = i;
    bool quoted = false;
    bool fieldStart = true;
    std::vector<std::size_t> cuts;  // delimiters outside quotes
    while (i < input.size()) {
      const char c = input[i];
      if (c == '\n') ++line;
      if (quoted) {
        if (c == '"') {
          if (i + 1 < input.size() && input[i + 1] == '"') {
            i += 2;
            continue;
          }
          quoted = false;
        }
        ++i;
        continue;
      }
      if (c == '\n') break;
      if (delimiter && c == *delimiter) {
        cuts.push_back(i);
        fieldStart = true;
      } else {
        quoted = delimiter && c == '"' && fieldStart;
        fieldStart = false;
      }
      ++i;
    }
    std::string_view text = input.substr(begin, i - begin);
    if (i < input.size()) {
      record.ending = "\n";
      if (text.ends_with('\r')) {
        text.remove_suffix(1);
        record.ending = "\r\n";
      }
      ++i;
    }
    record.text = text;
    record.unclosedQuote = quoted;
    if (delimiter) {
      for (const std::size_t cut : cuts) {
        record.fields.push_back(input.substr(fieldBegin, cut - fieldBegin));
        fieldBegin = cut + 1;
      }
      record.fields.push_back(input.substr(fieldBegin, begin + text.size() - fieldBegin));
    }
    records.push_back(std::move(record));
  }
  return records;
}

void CheckFields(std::string_view text, char delimiter, const std::vector<std::string_view>& want) {
  std::vector<cli::FieldSpan> spans;
  cli::SplitFields(text, delimiter, spans);
  Check(spans.size() == want.size(), "as many fields as the reference splits");
  std::string joined;
  for (std::size_t k = 0; k < spans.size(); ++k) {
    Check(spans[k].begin <= spans[k].end && spans[k].end <= text.size(), "a field lies inside");
    const std::string_view field = text.substr(spans[k].begin, spans[k].end - spans[k].begin);
    Check(field == want[k], "the field the reference splits");
    if (k > 0) joined += delimiter;
    joined += field;

    const std::string value = cli::FieldValue(field);
    for (const bool quoted : {false, true}) {
      const std::string written = cli::FieldOf(value, delimiter, quoted);
      Check(cli::FieldValue(written) == value, "a value written as a field reads back");
      std::vector<cli::FieldSpan> one;
      cli::SplitFields(written, delimiter, one);
      Check(one.size() == 1, "a value written as a field is one field");
      Check(quoted || written.find_first_of("\r\n") == std::string::npos || written[0] == '"',
            "a line break in a written field is quoted");
    }
  }
  Check(joined == text, "the fields joined with the delimiter are the record");
}

void ReadAll(std::string_view input, std::optional<char> delimiter, std::size_t longest,
             std::vector<std::size_t> sizes) {
  ChunkedSource source(input, std::move(sizes));
  cli::RecordReader reader(source, delimiter, longest);
  const bool mark = input.starts_with(cli::kByteOrderMark);
  const std::string_view body = mark ? input.substr(cli::kByteOrderMark.size()) : input;
  const std::vector<Expected> expected = Reference(body, delimiter);

  std::string whole;
  std::size_t count = 0;
  cli::Record record;
  while (reader.Next(record)) {
    Check(count < expected.size(), "no more records than the reference splits");
    const Expected& want = expected[count++];
    Check(record.line == want.line, "the line number follows the line breaks");
    const std::size_t start = whole.size();
    whole += record.text;
    Check(record.tooLong == (want.text.size() > longest), "too long past the limit alone");
    if (record.tooLong) {
      Check(record.text.size() > longest, "a record too long holds more than the limit");
    } else {
      Check(record.complete, "a record within the limit is whole");
      Check(record.text.size() <= longest, "a record within the limit");
    }
    if (record.complete) {
      Check(record.text == want.text, "the record's text");
      Check(record.ending == want.ending, "the record's line end");
      if (delimiter) CheckFields(record.text, *delimiter, want.fields);
    } else {
      std::string_view piece;
      while (reader.NextPiece(piece, record)) whole += piece;
      Check(record.complete, "a record is whole once its pieces have come");
      Check(!reader.NextPiece(piece, record), "no piece after the end");
      // The pieces hand a CR before the LF on as a byte of the record.
      const std::string_view text = std::string_view(whole).substr(start);
      const std::string wantText = std::string(want.text) + (want.ending == "\r\n" ? "\r" : "");
      Check(text == wantText, "the long record's bytes");
      Check(record.ending == (want.ending.empty() ? "" : "\n"), "the long record's line end");
    }
    Check(record.unclosedQuote == want.unclosedQuote, "an unclosed quote at the end");
    whole += record.ending;
  }
  Check(count == expected.size(), "as many records as the reference splits");
  Check(!reader.Next(record), "nothing after the end");
  Check(reader.HadByteOrderMark() == mark, "the byte-order mark seen");
  Check((mark ? std::string(cli::kByteOrderMark) : std::string()) + whole == input,
        "the records are the input, byte for byte");
}

char Delimiter(std::uint8_t byte) {
  constexpr std::string_view kCommon = ";,\t |";
  if ((byte & 0x80) != 0) return kCommon[byte % kCommon.size()];
  const char c = static_cast<char>(byte);
  return c == '\n' || c == '\r' || c == '"' ? ';' : c;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size < 3) return 0;
  const std::size_t longest = data[0] < 0x80 ? data[0] % 32u : kLargeLimit;
  const std::size_t count = data[2] & 7u;
  if (size < 3 + count) return 0;
  std::vector<std::size_t> sizes;
  for (std::size_t k = 0; k < count; ++k) sizes.push_back(1u + data[3 + k]);
  const std::string_view input(reinterpret_cast<const char*>(data) + 3 + count, size - 3 - count);
  ReadAll(input, std::nullopt, longest, sizes);
  ReadAll(input, Delimiter(data[1]), longest, sizes);
  return 0;
}
