/*
 * Cuts a byte stream into records, splits records into fields and writes values back as fields.
 * Next refills the block through Fill and looks for the ending line feed through Scan, which
 * carries the quote state from block to block. A record within one block is handed out as a view
 * of it, a longer one is gathered in held_, so its text lasts only until the next read. If a
 * record comes back incomplete, NextPiece must be called until it returns false before Next is
 * called again, or the remainder would be taken for a new record.
 */
#include "cli/records.h"

#include <algorithm>
#include <cstring>

namespace dralvo::cli {
namespace {

constexpr std::size_t kBlock = 64 * 1024;

}  // namespace

// Nothing is read yet. Without a delimiter, records are plain lines and quotes have no meaning.
RecordReader::RecordReader(ByteSource& source, std::optional<char> delimiter, std::size_t longest)
    : source_(source), delimiter_(delimiter), longest_(longest), block_(kBlock, '\0') {}

// Overwrites the block, so its bytes must be used up or copied first. A read of zero bytes is
// remembered as the end.
bool RecordReader::Fill() {
  if (ended_) return false;
  at_ = 0;
  end_ = source_.Read(block_.data(), block_.size());
  if (!started_) {
    started_ = true;
    // The mark may come in more than one read (a terminal, a pipe written byte by byte).
    while (end_ > 0 && end_ < kByteOrderMark.size() &&
           std::string_view(block_.data(), end_) == kByteOrderMark.substr(0, end_)) {
      // Appends behind the partial mark. If the input stops here, the bytes so far are ordinary
      // data.
      const std::size_t more = source_.Read(block_.data() + end_, block_.size() - end_);
      if (more == 0) break;
      end_ += more;
    }
    if (std::string_view(block_.data(), end_).starts_with(kByteOrderMark)) {
      byteOrderMark_ = true;
      at_ = kByteOrderMark.size();
    }
  }
  if (end_ == 0) ended_ = true;
  return !ended_;
}

// Returns the block index of the line feed that ends the record, or npos with the state saved for
// the next block. It does not move at_; the callers do.
std::size_t RecordReader::Scan() {
  const char* data = block_.data();
  if (!delimiter_) {
    const void* found = std::memchr(data + at_, '\n', end_ - at_);
    return found == nullptr ? std::string_view::npos
                            : static_cast<std::size_t>(static_cast<const char*>(found) - data);
  }
  const char delimiter = *delimiter_;
  State state = state_;
  for (std::size_t i = at_; i < end_; ++i) {
    const char c = data[i];
    switch (state) {
      case State::FieldStart:
        // A quote opens a quoted field only as its first character; in 5"x it is plain text.
        if (c == '"') {
          state = State::Quoted;
          continue;
        }
        [[fallthrough]];
      case State::Unquoted:
        if (c == '\n') {
          state_ = State::FieldStart;
          return i;
        }
        state = c == delimiter ? State::FieldStart : State::Unquoted;
        break;
      case State::Quoted:
        if (c == '"') state = State::QuoteInQuoted;
        // Such a line feed does not end the record, but it counts towards the next record's line
        // number.
        if (c == '\n') ++lineBreaks_;
        break;
      case State::QuoteInQuoted:
        // The character after a quote decides: another quote is an escaped one, anything else
        // shows that the field was closed. As a state of its own, this works even when the pair is
        // split between two blocks.
        if (c == '"') {
          state = State::Quoted;
        } else if (c == '\n') {
          state_ = State::FieldStart;
          return i;
        } else {
          // After the closing quote: the rest of the field stands as it is.
          state = c == delimiter ? State::FieldStart : State::Unquoted;
        }
        break;
    }
  }
  state_ = state;
  return std::string_view::npos;
}

void RecordReader::Finish(Record& record, std::string_view text, bool endedByLine) {
  record.ending = "";
  if (endedByLine) {
    record.ending = "\n";
    // A CR is dropped only before a line feed; at the end of input it stays in the text.
    if (!text.empty() && text.back() == '\r') {
      text.remove_suffix(1);
      record.ending = "\r\n";
    }
  } else {
    record.unclosedQuote = state_ == State::Quoted;
  }
  record.text = text;
  line_ += lineBreaks_ + (endedByLine ? 1 : 0);
}

bool RecordReader::Next(Record& record) {
  held_.clear();
  state_ = State::FieldStart;
  lineBreaks_ = 0;
  record = Record{};
  record.line = line_;
  bool any = false;
  for (;;) {
    if (at_ == end_ && !Fill()) {
      // Input that ends with a line feed therefore gives no extra empty record.
      if (!any) return false;
      Finish(record, held_, false);
      record.tooLong = held_.size() > longest_;
      return true;
    }
    if (at_ == end_) continue;  // a block that held the byte-order mark alone
    any = true;
    const std::size_t found = Scan();
    const std::size_t stop = found == std::string_view::npos ? end_ : found;
    const std::string_view part(block_.data() + at_, stop - at_);
    at_ = found == std::string_view::npos ? end_ : found + 1;
    if (found != std::string_view::npos) {
      if (held_.empty()) {
        Finish(record, part, true);  // the whole record lies in the block
      } else {
        held_ += part;
        Finish(record, held_, true);
      }
      // Measured after Finish, so the line ending does not count. A record found whole can be too
      // long and still complete.
      record.tooLong = record.text.size() > longest_;
      return true;
    }
    // Copied because the next Fill overwrites the block.
    held_ += part;
    // A CR at the end may be the start of the record's CR LF, which is no part of its text.
    if (held_.size() > longest_ + (held_.ends_with('\r') ? 1 : 0)) {
      record.text = held_;
      record.tooLong = true;
      record.complete = false;
      return true;
    }
  }
}

// Hands out the rest of an overlong record block by block, going on from the saved quote state.
// The last piece may be empty and still returns true; the call after it returns false.
bool RecordReader::NextPiece(std::string_view& piece, Record& record) {
  if (record.complete) return false;
  if (at_ == end_ && !Fill()) {
    record.complete = true;
    record.ending = "";
    record.unclosedQuote = state_ == State::Quoted;
    line_ += lineBreaks_;
    return false;
  }
  const std::size_t found = Scan();
  const std::size_t stop = found == std::string_view::npos ? end_ : found;
  piece = std::string_view(block_.data() + at_, stop - at_);
  at_ = found == std::string_view::npos ? end_ : found + 1;
  if (found != std::string_view::npos) {
    // The record's bytes go on as they came: a CR before the LF stays in the piece.
    record.complete = true;
    record.ending = "\n";
    line_ += lineBreaks_ + 1;
  }
  return true;
}

// Gives half-open offsets with the quotes included: a;"b;c"; split at ; yields {0,1}, {2,7},
// {8,8}. An empty record has one empty field. The quote rules must stay in step with Scan.
void SplitFields(std::string_view record, char delimiter, std::vector<FieldSpan>& fields) {
  fields.clear();
  std::size_t begin = 0;
  bool quoted = false;  // inside a field that began with a quote, before its closing quote
  for (std::size_t i = 0; i < record.size(); ++i) {
    const char c = record[i];
    if (quoted) {
      if (c == '"') {
        if (i + 1 < record.size() && record[i + 1] == '"') {
          ++i;
        } else {
          quoted = false;
        }
      }
    } else if (c == delimiter) {
      fields.push_back({begin, i});
      begin = i + 1;
    } else if (c == '"' && i == begin) {
      quoted = true;
    }
  }
  fields.push_back({begin, record.size()});
}

// The result views either the field or scratch, so both must outlive it.
std::string_view FieldValue(std::string_view field, std::string& scratch) {
  if (!field.starts_with('"')) return field;
  // The common case, no doubled quote inside: the value is the text between the quotes.
  const std::size_t close = field.find('"', 1);
  // A quote that is never closed: everything after it is the value.
  if (close == std::string_view::npos) return field.substr(1);
  if (close + 1 == field.size()) return field.substr(1, close - 1);
  if (field[close + 1] != '"') {
    // Text after the closing quote is joined on: "7"5 gives 75.
    scratch.assign(field.substr(1, close - 1)).append(field.substr(close + 1));
    return scratch;
  }
  // Doubled quotes become single ones up to the closing quote: "a""b"c gives a"bc.
  scratch.clear();
  std::size_t i = 1;
  for (; i < field.size(); ++i) {
    if (field[i] == '"') {
      if (i + 1 < field.size() && field[i + 1] == '"') {
        scratch += '"';
        ++i;
        continue;
      }
      ++i;
      break;
    }
    scratch += field[i];
  }
  scratch.append(field.substr(std::min(i, field.size())));  // what follows the closing quote
  return scratch;
}

std::string FieldValue(std::string_view field) {
  std::string scratch;
  // Copied, since the view may point into the local scratch.
  return std::string(FieldValue(field, scratch));
}

void AppendField(std::string& out, std::string_view value, char delimiter, bool quoted) {
  const auto holds = [value](char c) {
    // An empty view may have a null data pointer, which memchr must not get.
    return !value.empty() && std::memchr(value.data(), c, value.size()) != nullptr;
  };
  const bool quotes = holds('"');
  // With a comma delimiter 1,5 is written "1,5"; with a semicolon it stays bare unless the caller
  // asks for quotes.
  quoted = quoted || quotes || holds(delimiter) || holds('\n') || holds('\r');
  if (!quoted) {
    out += value;
    return;
  }
  out += '"';
  if (!quotes) {
    out += value;
  } else {
    for (const char c : value) {
      // Each inner quote is doubled, so 5" is written "5""".
      if (c == '"') out += '"';
      out += c;
    }
  }
  out += '"';
}

std::string FieldOf(std::string_view value, char delimiter, bool quoted) {
  std::string field;
  AppendField(field, value, delimiter, quoted);
  return field;
}

}  // namespace dralvo::cli
