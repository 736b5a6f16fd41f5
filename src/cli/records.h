#pragma once
// Records of an input as files come: lines, or with a delimiter the records and fields of CSV
// as RFC 4180 defines them (a field in double quotes may hold the delimiter, doubled quotes and
// line breaks). A UTF-8 byte-order mark at the start is taken off and remembered; each record
// keeps its line end (LF or CR LF), so that the output can end each line as its input did.
// Memory stays flat: a record is held up to a limit and the rest of a longer one is handed on
// in pieces.

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace dralvo::cli {

// What records are read from: a file, standard input, or bytes in memory (the fuzzer).
class ByteSource {
 public:
  virtual ~ByteSource() = default;
  // At most `size` bytes into `buffer`; 0 at the end (or on a failure the source keeps).
  virtual std::size_t Read(char* buffer, std::size_t size) = 0;
};

inline constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

struct Record {
  std::string_view text;    // its bytes without the line end
  std::string_view ending;  // "\n", "\r\n", or "" where the input ended without one
  std::size_t line = 0;     // the line it starts on, from 1
  // More than the reader's limit: `text` is its first part and `complete` is false until
  // RecordReader::NextPiece has handed on the rest.
  bool tooLong = false;
  bool complete = true;
  // The input ended inside a quoted field: `text` runs to the end of the input.
  bool unclosedQuote = false;
};

class RecordReader {
 public:
  // Records split at line ends alone (no delimiter), or CSV records with `delimiter`. A record
  // longer than `longest` bytes comes as tooLong.
  RecordReader(ByteSource& source, std::optional<char> delimiter, std::size_t longest);

  // The next record; false at the end of the input. Its text stays valid until the next call.
  bool Next(Record& record);
  // For a record that is not complete: its next piece of bytes, in order; false once it has
  // ended, when `record` has its ending, and unclosedQuote if the input ended inside quotes.
  bool NextPiece(std::string_view& piece, Record& record);
  // Whether the input began with a byte-order mark (known once Next has been called).
  bool HadByteOrderMark() const { return byteOrderMark_; }

 private:
  enum class State { FieldStart, Unquoted, Quoted, QuoteInQuoted };
  bool Fill();
  // The offset of the byte that ends the record in [at_, end_), or npos.
  std::size_t Scan();
  void Finish(Record& record, std::string_view text, bool endedByLine);

  ByteSource& source_;
  std::optional<char> delimiter_;
  std::size_t longest_;
  std::string block_;
  std::size_t at_ = 0;
  std::size_t end_ = 0;
  bool started_ = false;
  bool ended_ = false;
  bool byteOrderMark_ = false;
  std::string held_;
  State state_ = State::FieldStart;
  std::size_t line_ = 1;        // where the next record starts
  std::size_t lineBreaks_ = 0;  // inside the record being read
};

// A field of a record: its bytes as they stand, quotes included.
struct FieldSpan {
  std::size_t begin = 0;
  std::size_t end = 0;
};

// The fields of a whole record, split at the delimiters outside quotes.
//   `a;"x;y";7` -> `a`, `"x;y"`, `7`
void SplitFields(std::string_view record, char delimiter, std::vector<FieldSpan>& fields);

// A field's value: without its quotes, doubled quotes as one; a field that does not begin with a
// quote as it stands.  `"7,5"` -> `7,5`   `"a ""b"""` -> `a "b"`   ` 7` -> ` 7`
std::string FieldValue(std::string_view field);
// The same without a copy where it can: a view of `field`, or of `scratch` where doubled quotes
// or text after the closing quote make the value differ from a part of it.
std::string_view FieldValue(std::string_view field, std::string& scratch);

// A value as a field: bare, or in quotes (doubled inside) when it holds the delimiter, a quote
// or a line break, or when asked to.  ("7,5", ';') -> `7,5`   ("7,5", ',') -> `"7,5"`
std::string FieldOf(std::string_view value, char delimiter, bool quoted = false);
// The same, appended to `out`.
void AppendField(std::string& out, std::string_view value, char delimiter, bool quoted = false);

}  // namespace dralvo::cli
