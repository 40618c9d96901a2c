#include "platform/spreadsheet/xls_writer.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <unordered_map>

#include "platform/spreadsheet/compound_file.h"
#include "text/gbk.h"

namespace nw {
namespace {

constexpr std::size_t kMaxRecordBody = 8224;
constexpr std::uint16_t kTextXf = 16;      // the XF every written cell uses (see WriteXfs)
constexpr std::uint16_t kTextFormat = 49;  // built-in number format "@"

// Record types.
enum : std::uint16_t {
  kBof = 0x0809,
  kEof = 0x000A,
  kInterfaceHdr = 0x00E1,
  kMms = 0x00C1,
  kInterfaceEnd = 0x00E2,
  kWriteAccess = 0x005C,
  kCodepage = 0x0042,
  kDsf = 0x0161,
  kTabId = 0x013D,
  kFnGroupCount = 0x009C,
  kWindowProtect = 0x0019,
  kProtect = 0x0012,
  kPassword = 0x0013,
  kProt4Rev = 0x01AF,
  kProt4RevPass = 0x01BC,
  kWindow1 = 0x003D,
  kBackup = 0x0040,
  kHideObj = 0x008D,
  kDateMode = 0x0022,
  kPrecision = 0x000E,
  kRefreshAll = 0x01B7,
  kBookBool = 0x00DA,
  kFont = 0x0031,
  kXf = 0x00E0,
  kStyle = 0x0293,
  kBoundSheet = 0x0085,
  kSst = 0x00FC,
  kContinue = 0x003C,
  kExtSst = 0x00FF,
  kCalcMode = 0x000D,
  kCalcCount = 0x000C,
  kRefMode = 0x000F,
  kIteration = 0x0011,
  kDelta = 0x0010,
  kSaveRecalc = 0x005F,
  kPrintHeaders = 0x002A,
  kPrintGridlines = 0x002B,
  kGridSet = 0x0082,
  kGuts = 0x0080,
  kDefaultRowHeight = 0x0225,
  kWsBool = 0x0081,
  kDefColWidth = 0x0055,
  kDimensions = 0x0200,
  kLabelSst = 0x00FD,
  kBlank = 0x0201,
  kWindow2 = 0x023E,
};

class Bytes {
 public:
  Bytes& U8(std::uint8_t v) {
    b_.push_back(static_cast<char>(v));
    return *this;
  }
  Bytes& U16(std::uint16_t v) { return U8(v & 0xFF).U8(v >> 8); }
  Bytes& U32(std::uint32_t v) { return U16(v & 0xFFFF).U16(v >> 16); }
  Bytes& F64(double v) {
    std::uint64_t bits;
    std::memcpy(&bits, &v, sizeof bits);
    return U32(static_cast<std::uint32_t>(bits)).U32(static_cast<std::uint32_t>(bits >> 32));
  }
  Bytes& Chars16(std::u16string_view s) {
    for (char16_t c : s) U16(c);
    return *this;
  }
  std::size_t size() const { return b_.size(); }
  bool empty() const { return b_.empty(); }
  const std::string& str() const { return b_; }
  void clear() { b_.clear(); }

 private:
  std::string b_;
};

class Stream {
 public:
  void Record(std::uint16_t type, const Bytes& body = {}) {
    Bytes header;
    header.U16(type).U16(static_cast<std::uint16_t>(body.size()));
    out_ += header.str();
    out_ += body.str();
  }
  void Patch32(std::size_t at, std::uint32_t v) {
    for (int i = 0; i < 4; ++i) out_[at + i] = static_cast<char>((v >> (8 * i)) & 0xFF);
  }
  std::size_t size() const { return out_.size(); }
  const std::string& str() const { return out_; }

 private:
  std::string out_;
};

// GBK -> UTF-16 code units.
std::u16string Utf16(std::string_view gbk) {
  const std::string u = GbkToUtf8(gbk);
  std::u16string out;
  out.reserve(u.size());
  for (std::size_t i = 0; i < u.size();) {
    const unsigned char c = u[i];
    std::uint32_t cp;
    std::size_t n;
    if (c < 0x80) {
      cp = c, n = 1;
    } else if ((c >> 5) == 0x6) {
      cp = c & 0x1F, n = 2;
    } else if ((c >> 4) == 0xE) {
      cp = c & 0x0F, n = 3;
    } else {
      cp = c & 0x07, n = 4;
    }
    for (std::size_t k = 1; k < n && i + k < u.size(); ++k) cp = (cp << 6) | (u[i + k] & 0x3F);
    i += n;
    if (cp >= 0x10000) {
      cp -= 0x10000;
      out.push_back(static_cast<char16_t>(0xD800 + (cp >> 10)));
      out.push_back(static_cast<char16_t>(0xDC00 + (cp & 0x3FF)));
    } else {
      out.push_back(static_cast<char16_t>(cp));
    }
  }
  return out;
}

Bytes Bof(std::uint16_t kind) {
  Bytes b;
  b.U16(0x0600).U16(kind).U16(0x0DBB).U16(0x07CC).U32(0).U32(6);
  return b;
}

Bytes U16Body(std::uint16_t v) {
  Bytes b;
  b.U16(v);
  return b;
}

void WriteFonts(Stream& s) {
  // Four alike (index 4 is never used by the format), 宋体 12 pt with the GB2312 character set.
  for (int i = 0; i < 4; ++i) {
    Bytes b;
    b.U16(240).U16(0).U16(0x7FFF).U16(400).U16(0).U8(0).U8(0).U8(134).U8(0);
    const std::u16string name = u"\u5B8B\u4F53";
    b.U8(static_cast<std::uint8_t>(name.size())).U8(1).Chars16(name);
    s.Record(kFont, b);
  }
}

// XFs 0..15 are the style XFs the format expects (0 is Normal); 15 is the default cell XF; 16 is
// the text cell XF every written cell uses.
void WriteXfs(Stream& s) {
  auto xf = [&](std::uint16_t format, bool style, std::uint8_t used) {
    Bytes b;
    b.U16(0).U16(format);
    b.U16(style ? 0xFFF5 : 0x0001);  // locked; a style XF has no parent, a cell XF has Normal
    b.U8(0x20).U8(0).U8(0).U8(static_cast<std::uint8_t>(used << 2));
    b.U32(0).U32(0).U16(0x20C0);  // no borders, automatic pattern colours
    s.Record(kXf, b);
  };
  xf(0, true, 0);
  for (int i = 1; i < 15; ++i) xf(0, true, 0x3D);
  xf(0, false, 0);
  xf(kTextFormat, false, 0x01);  // its own number format
  static_assert(kTextXf == 16);
}

struct SstBucket {
  std::uint32_t streamOffset;
  std::uint16_t recordOffset;
};

// The shared string table, continued over CONTINUE records where it outgrows one record. A
// string's header never splits; its characters may, and then go on after a new flags byte.
void WriteSst(Stream& s, const std::vector<std::u16string>& strings, std::uint32_t uses,
              std::uint16_t perBucket, std::vector<SstBucket>& buckets) {
  Bytes body;
  std::uint16_t type = kSst;
  auto flush = [&] {
    s.Record(type, body);
    body.clear();
    type = kContinue;
  };
  body.U32(uses).U32(static_cast<std::uint32_t>(strings.size()));
  for (std::size_t i = 0; i < strings.size(); ++i) {
    const std::u16string& str = strings[i];
    if (kMaxRecordBody - body.size() < 3 + 2) flush();
    if (i % perBucket == 0)
      buckets.push_back({static_cast<std::uint32_t>(s.size() + 4 + body.size()),
                         static_cast<std::uint16_t>(4 + body.size())});
    body.U16(static_cast<std::uint16_t>(str.size())).U8(0x01);
    std::size_t done = 0;
    while (done < str.size()) {
      std::size_t room = (kMaxRecordBody - body.size()) / 2;
      if (room == 0) {
        flush();
        body.U8(0x01);
        room = (kMaxRecordBody - 1) / 2;
      }
      const std::size_t n = std::min(room, str.size() - done);
      body.Chars16(std::u16string_view(str).substr(done, n));
      done += n;
    }
  }
  flush();
}

void WriteGlobals(Stream& s, std::size_t& sheetOffsetAt, const std::vector<std::u16string>& strings,
                  std::uint32_t uses) {
  s.Record(kBof, Bof(0x0005));
  s.Record(kInterfaceHdr, U16Body(1200));
  s.Record(kMms, U16Body(0));
  s.Record(kInterfaceEnd);
  {
    Bytes b;
    const std::string user = "NameWorkbench";
    b.U16(static_cast<std::uint16_t>(user.size())).U8(0);
    for (char c : user) b.U8(static_cast<std::uint8_t>(c));
    while (b.size() < 112) b.U8(' ');
    s.Record(kWriteAccess, b);
  }
  s.Record(kCodepage, U16Body(1200));  // UTF-16
  s.Record(kDsf, U16Body(0));
  s.Record(kTabId, U16Body(1));
  s.Record(kFnGroupCount, U16Body(14));
  for (std::uint16_t t : {kWindowProtect, kProtect, kPassword, kProt4Rev, kProt4RevPass})
    s.Record(t, U16Body(0));
  {
    Bytes b;
    b.U16(0x0168).U16(0x010E).U16(0x3A5C).U16(0x23BE).U16(0x0038).U16(0).U16(0).U16(1).U16(0x0258);
    s.Record(kWindow1, b);
  }
  s.Record(kBackup, U16Body(0));
  s.Record(kHideObj, U16Body(0));
  s.Record(kDateMode, U16Body(0));
  s.Record(kPrecision, U16Body(1));
  s.Record(kRefreshAll, U16Body(0));
  s.Record(kBookBool, U16Body(0));
  WriteFonts(s);
  WriteXfs(s);
  {
    Bytes b;
    b.U16(0x8000).U8(0).U8(0xFF);  // built-in style Normal on XF 0
    s.Record(kStyle, b);
  }
  {
    Bytes b;
    sheetOffsetAt = s.size() + 4;
    const std::string name = "Sheet1";
    b.U32(0).U8(0).U8(0).U8(static_cast<std::uint8_t>(name.size())).U8(0);
    for (char c : name) b.U8(static_cast<std::uint8_t>(c));
    s.Record(kBoundSheet, b);
  }
  const std::uint16_t perBucket =
      static_cast<std::uint16_t>(std::max<std::size_t>(8, (strings.size() + 127) / 128));
  std::vector<SstBucket> buckets;
  WriteSst(s, strings, uses, perBucket, buckets);
  {
    Bytes b;
    b.U16(perBucket);
    for (const SstBucket& k : buckets) b.U32(k.streamOffset).U16(k.recordOffset).U16(0);
    s.Record(kExtSst, b);
  }
  s.Record(kEof);
}

void WriteSheet(Stream& s, const SheetRows& sheet,
                const std::vector<std::vector<std::int64_t>>& cellStrings) {
  s.Record(kBof, Bof(0x0010));
  s.Record(kCalcMode, U16Body(1));
  s.Record(kCalcCount, U16Body(100));
  s.Record(kRefMode, U16Body(1));
  s.Record(kIteration, U16Body(0));
  {
    Bytes b;
    b.F64(0.001);
    s.Record(kDelta, b);
  }
  s.Record(kSaveRecalc, U16Body(1));
  s.Record(kPrintHeaders, U16Body(0));
  s.Record(kPrintGridlines, U16Body(0));
  s.Record(kGridSet, U16Body(1));
  {
    Bytes b;
    b.U16(0).U16(0).U16(0).U16(0);
    s.Record(kGuts, b);
  }
  {
    Bytes b;
    b.U16(0).U16(0x00FF);
    s.Record(kDefaultRowHeight, b);
  }
  s.Record(kWsBool, U16Body(0x04C1));
  s.Record(kDefColWidth, U16Body(8));
  {
    // Used range: first and one-past-last row and column holding a cell; all zero when none.
    std::uint32_t firstRow = 0, endRow = 0;
    std::uint16_t endCol = 0;
    for (std::size_t r = sheet.size(); r-- > 0;) {
      if (sheet[r].empty()) continue;
      if (endRow == 0) endRow = static_cast<std::uint32_t>(r + 1);
      firstRow = static_cast<std::uint32_t>(r);
      endCol = std::max(endCol, static_cast<std::uint16_t>(sheet[r].size()));
    }
    Bytes b;
    b.U32(firstRow).U32(endRow).U16(0).U16(endCol).U16(0);
    s.Record(kDimensions, b);
  }
  for (std::size_t r = 0; r < sheet.size(); ++r) {
    for (std::size_t c = 0; c < sheet[r].size(); ++c) {
      Bytes b;
      b.U16(static_cast<std::uint16_t>(r)).U16(static_cast<std::uint16_t>(c)).U16(kTextXf);
      const std::int64_t index = cellStrings[r][c];
      if (index < 0) {
        s.Record(kBlank, b);
      } else {
        b.U32(static_cast<std::uint32_t>(index));
        s.Record(kLabelSst, b);
      }
    }
  }
  {
    Bytes b;
    b.U16(0x06B6).U16(0).U16(0).U16(64).U16(0).U16(0).U16(0).U32(0);
    s.Record(kWindow2, b);
  }
  s.Record(kEof);
}

}  // namespace

std::optional<std::string> XlsLimitProblem(const SheetRows& sheet) {
  if (sheet.size() > kXlsMaxRows)
    return "an .xls sheet holds at most 65536 rows; this one needs " + std::to_string(sheet.size());
  for (const auto& row : sheet) {
    if (row.size() > kXlsMaxColumns)
      return "an .xls sheet holds at most 256 columns; this one needs " + std::to_string(row.size());
    for (const std::string& cell : row)
      if (cell.size() > kXlsMaxCellChars && Utf16(cell).size() > kXlsMaxCellChars)
        return "an .xls cell holds at most 32767 characters";
  }
  return std::nullopt;
}

std::string XlsWorkbook(const SheetRows& sheet) {
  // Each distinct text once, in the order of first use; an empty text is a blank cell.
  std::vector<std::u16string> strings;
  std::unordered_map<std::string, std::int64_t> indexOf;
  std::vector<std::vector<std::int64_t>> cellStrings(sheet.size());
  std::uint32_t uses = 0;
  for (std::size_t r = 0; r < sheet.size(); ++r) {
    for (const std::string& text : sheet[r]) {
      std::int64_t index = -1;
      if (!text.empty()) {
        auto [it, fresh] = indexOf.try_emplace(text, static_cast<std::int64_t>(strings.size()));
        if (fresh) strings.push_back(Utf16(text));
        index = it->second;
        ++uses;
      }
      cellStrings[r].push_back(index);
    }
  }

  Stream s;
  std::size_t sheetOffsetAt = 0;
  WriteGlobals(s, sheetOffsetAt, strings, uses);
  s.Patch32(sheetOffsetAt, static_cast<std::uint32_t>(s.size()));
  WriteSheet(s, sheet, cellStrings);
  return CompoundFile("Workbook", s.str());
}

}  // namespace nw
