#include "platform/ini/profile.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <optional>
#include <system_error>
#include <vector>

#include "platform/files/system_reason.h"
#include "text/gbk.h"

namespace nw::ini {
namespace {

bool IsBlank(char c) { return c == ' ' || c == '\t'; }

std::string_view TrimAsciiBlanks(std::string_view s) {
  while (!s.empty() && IsBlank(s.front())) s.remove_prefix(1);
  while (!s.empty() && IsBlank(s.back())) s.remove_suffix(1);
  return s;
}

char FoldAscii(char c) { return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c; }

// Names compare with ASCII letter case ignored, a character at a time, so the trail byte of a
// two-byte character is never folded.
bool SameName(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size();) {
    std::size_t n = CharLengthAt(a, i);
    if (n == 2) {
      if (a[i] != b[i] || a[i + 1] != b[i + 1]) return false;
    } else if (FoldAscii(a[i]) != FoldAscii(b[i])) {
      return false;
    }
    i += n;
  }
  return true;
}

struct Line {
  std::string text;  // without its line break
  enum Kind { kOther, kSection, kKey } kind = kOther;
  std::string name;   // section or key name
  std::string value;  // key lines only
};

void Classify(Line& line) {
  std::string_view t = TrimAsciiBlanks(line.text);
  line.kind = Line::kOther;
  if (t.empty() || t.front() == ';') return;
  if (t.front() == '[') {
    t.remove_prefix(1);
    std::size_t close = t.find(']');
    line.kind = Line::kSection;
    line.name = std::string(TrimAsciiBlanks(close == std::string_view::npos ? t : t.substr(0, close)));
    return;
  }
  std::size_t eq = t.find('=');
  if (eq == std::string_view::npos) return;
  line.kind = Line::kKey;
  line.name = std::string(TrimAsciiBlanks(t.substr(0, eq)));
  line.value = std::string(TrimAsciiBlanks(t.substr(eq + 1)));
}

struct Document {
  std::vector<Line> lines;
  std::string eol = "\r\n";
  bool endsWithBreak = true;
};

// The file's bytes; nullopt with `error` (errno) when it cannot be read.
std::optional<std::string> ReadWholeFile(const std::filesystem::path& file, int* error = nullptr) {
  const int fd = ::open(file.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) {
    if (error) *error = errno;
    return std::nullopt;
  }
  std::string out;
  char buffer[1 << 14];
  for (;;) {
    const ssize_t n = ::read(fd, buffer, sizeof buffer);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) {
      if (error) *error = errno;
      ::close(fd);
      return std::nullopt;
    }
    if (n == 0) break;
    out.append(buffer, static_cast<std::size_t>(n));
  }
  ::close(fd);
  return out;
}

Error Failure(int error) { return Error{Utf8ToGbk(SystemReason(error)), ErrorKind::kIo}; }

Document Parse(const std::string& content) {
  Document doc;
  if (content.find('\n') != std::string::npos && content.find("\r\n") == std::string::npos) doc.eol = "\n";
  std::size_t pos = 0;
  while (pos < content.size()) {
    std::size_t nl = content.find('\n', pos);
    std::size_t end = nl == std::string::npos ? content.size() : nl;
    std::size_t textEnd = (end > pos && content[end - 1] == '\r') ? end - 1 : end;
    doc.lines.push_back(Line{content.substr(pos, textEnd - pos)});
    doc.endsWithBreak = nl != std::string::npos;
    pos = nl == std::string::npos ? content.size() : nl + 1;
  }
  for (Line& l : doc.lines) Classify(l);
  return doc;
}

// Index of the first line of the section's header, or npos.
std::size_t FindSection(const Document& doc, std::string_view section) {
  for (std::size_t i = 0; i < doc.lines.size(); ++i)
    if (doc.lines[i].kind == Line::kSection && SameName(doc.lines[i].name, section)) return i;
  return std::string::npos;
}

// One past the last line belonging to the section whose header is at `header`.
std::size_t SectionEnd(const Document& doc, std::size_t header) {
  std::size_t i = header + 1;
  while (i < doc.lines.size() && doc.lines[i].kind != Line::kSection) ++i;
  return i;
}

std::size_t FindKey(const Document& doc, std::size_t header, std::string_view key) {
  std::size_t end = SectionEnd(doc, header);
  for (std::size_t i = header + 1; i < end; ++i)
    if (doc.lines[i].kind == Line::kKey && SameName(doc.lines[i].name, key)) return i;
  return std::string::npos;
}

std::optional<Document> Load(const std::filesystem::path& file, int* error = nullptr) {
  std::optional<std::string> content = ReadWholeFile(file, error);
  if (!content) return std::nullopt;
  return Parse(*content);
}

Result<void> Store(const std::filesystem::path& file, const Document& doc) {
  std::string out;
  for (std::size_t i = 0; i < doc.lines.size(); ++i) {
    out += doc.lines[i].text;
    if (i + 1 < doc.lines.size() || doc.endsWithBreak) out += doc.eol;
  }
  // Written beside the target and renamed over it, so the file is never seen half written; a
  // write that fails leaves the target as it was and no temporary behind.
  std::filesystem::path tmp = file;
  tmp += ".tmp";
  const int fd = ::open(tmp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  if (fd < 0) return Failure(errno);
  int error = 0;
  for (std::size_t done = 0; done < out.size() && !error;) {
    const ssize_t n = ::write(fd, out.data() + done, out.size() - done);
    if (n < 0 && errno != EINTR) error = errno;
    if (n > 0) done += static_cast<std::size_t>(n);
  }
  if (::close(fd) != 0 && !error) error = errno;
  if (!error && std::rename(tmp.c_str(), file.c_str()) != 0) error = errno;
  if (error) {
    ::unlink(tmp.c_str());
    return Failure(error);
  }
  return {};
}

std::string CutToWholeCharacters(std::string_view s, std::size_t maxBytes) {
  if (s.size() <= maxBytes) return std::string(s);
  std::size_t i = 0;
  while (i < s.size()) {
    std::size_t n = CharLengthAt(s, i);
    if (i + n > maxBytes) break;
    i += n;
  }
  return std::string(s.substr(0, i));
}

}  // namespace

std::string ReadProfileString(const std::filesystem::path& file, std::string_view section,
                              std::string_view key, std::string_view fallback, std::size_t bufferSize) {
  std::size_t room = bufferSize == 0 ? 0 : bufferSize - 1;
  std::optional<Document> doc = Load(file);
  std::string value(fallback);
  std::size_t header = doc ? FindSection(*doc, section) : std::string::npos;
  std::size_t at = header == std::string::npos ? std::string::npos : FindKey(*doc, header, key);
  if (at != std::string::npos) {
    value = doc->lines[at].value;
    if (value.size() >= 2 && (value.front() == '"' || value.front() == '\'') && value.back() == value.front())
      value = value.substr(1, value.size() - 2);
  }
  return CutToWholeCharacters(value, room);
}

Result<void> WriteProfileString(const std::filesystem::path& file, std::string_view section, std::string_view key,
                                std::string_view value) {
  int error = 0;
  std::optional<Document> loaded = Load(file, &error);
  if (!loaded && error != ENOENT) return Failure(error);  // there but unreadable: not overwritten
  Document doc = loaded ? std::move(*loaded) : Document{};
  std::string line = std::string(key) + "=" + std::string(value);
  std::size_t header = FindSection(doc, section);
  if (header == std::string::npos) {
    doc.lines.push_back(Line{"[" + std::string(section) + "]"});
    doc.lines.push_back(Line{line});
  } else if (std::size_t at = FindKey(doc, header, key); at != std::string::npos) {
    doc.lines[at] = Line{line};
  } else {
    // After the section's last non-blank line, so blank lines between sections stay where they are.
    std::size_t insert = SectionEnd(doc, header);
    while (insert > header + 1 && TrimAsciiBlanks(doc.lines[insert - 1].text).empty()) --insert;
    doc.lines.insert(doc.lines.begin() + static_cast<std::ptrdiff_t>(insert), Line{line});
  }
  doc.endsWithBreak = true;
  return Store(file, doc);
}

Result<void> DeleteProfileKey(const std::filesystem::path& file, std::string_view section, std::string_view key) {
  int error = 0;
  std::optional<Document> doc = Load(file, &error);
  if (!doc) return error == ENOENT ? Result<void>() : Failure(error);
  std::size_t header = FindSection(*doc, section);
  if (header == std::string::npos) return {};
  std::size_t at = FindKey(*doc, header, key);
  if (at == std::string::npos) return {};
  doc->lines.erase(doc->lines.begin() + static_cast<std::ptrdiff_t>(at));
  return Store(file, *doc);
}

Result<void> DeleteProfileSection(const std::filesystem::path& file, std::string_view section) {
  int error = 0;
  std::optional<Document> doc = Load(file, &error);
  if (!doc) return error == ENOENT ? Result<void>() : Failure(error);
  std::size_t header = FindSection(*doc, section);
  if (header == std::string::npos) return {};
  std::size_t end = SectionEnd(*doc, header);
  doc->lines.erase(doc->lines.begin() + static_cast<std::ptrdiff_t>(header),
                   doc->lines.begin() + static_cast<std::ptrdiff_t>(end));
  return Store(file, *doc);
}

}  // namespace nw::ini
