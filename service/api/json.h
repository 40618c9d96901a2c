#pragma once
// A small JSON writer for the API's answers: UTF-8 out, every text escaped so that no value can
// end its string or be read as markup (< > & and the two line separators are written as \u
// escapes). Commas are placed by the writer.
#include <string>
#include <string_view>
#include <vector>

namespace nw::api {

// `utf8` as a JSON string, quotes included; bytes that are no valid UTF-8 become U+FFFD.
std::string JsonString(std::string_view utf8);

class JsonWriter {
 public:
  JsonWriter& BeginObject() { return Open('{'); }
  JsonWriter& EndObject() { return Close('}'); }
  JsonWriter& BeginArray() { return Open('['); }
  JsonWriter& EndArray() { return Close(']'); }
  JsonWriter& Key(std::string_view key);
  JsonWriter& String(std::string_view utf8);
  JsonWriter& Gbk(std::string_view gbk);  // a GBK text, converted
  JsonWriter& Number(long long n);
  JsonWriter& Bool(bool b);
  JsonWriter& Null();
  JsonWriter& Raw(std::string_view json);  // a value already written as JSON
  // Shorthands for a member.
  JsonWriter& Field(std::string_view key, std::string_view utf8) { return Key(key).String(utf8); }
  JsonWriter& GbkField(std::string_view key, std::string_view gbk) { return Key(key).Gbk(gbk); }
  JsonWriter& NumberField(std::string_view key, long long n) { return Key(key).Number(n); }
  JsonWriter& GbkList(std::string_view key, const std::vector<std::string>& gbk);
  std::string Take() { return std::move(out_); }

 private:
  JsonWriter& Open(char c);
  JsonWriter& Close(char c);
  void Separate();
  std::string out_;
  std::vector<bool> first_;  // per open level: nothing written in it yet
  bool afterKey_ = false;
};

}  // namespace nw::api
