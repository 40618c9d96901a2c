#pragma once
// The query texts the program sends, recognised by their shape. Nothing else is ever run: a
// recognised text becomes one fixed statement with its literals as parameters.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace nw::service {

enum class Shape {
  PoetNamesOfDynasty,  // select zuo from zuo where n_id=N
  PoetIdsOfDynasty,    // select z_id from zuo where n_id=N
  TitlesOfPoet,        // select title from poem where id1=N and id2=P
  ContentOfTitle,      // select content from poem where title like '...'
  SysValue,            // select zhuangtai from sys where gongneng='...'
  ContentOfPoem,       // select content from poem where title='...' and id1=N and id2=P
};

struct ParsedQuery {
  Shape shape;
  std::int64_t first = 0, second = 0;  // N, P
  std::string text;                    // the literal's value, GBK, quotes undone
};

// Longest literal accepted (bytes); longer ones are not a title or a sys name.
inline constexpr std::size_t kMaxLiteralBytes = 256;

// Key words and names in any letter case, blanks anywhere between words. nullopt for any other text.
std::optional<ParsedQuery> ParseQuery(std::string_view gbk);

// Removes a leading "h:m:s☆々☆"; a text without one is given back unchanged.
std::string_view StripTimestamp(std::string_view query);

}  // namespace nw::service
