#pragma once
// Nicknames (取小名): three shapes of random nickname (AA, 小A, A儿) and the user's own nickname,
// each judged by the total of the surname's and the nickname's Kangxi strokes, looked up in the
// 81 nickname verdicts and in the luck words of the grid numbers. No window here: a run hands
// its rows to a sink, the window decides how they reach the list.
#include <array>
#include <atomic>
#include <functional>
#include <string>
#include <string_view>

#include "generation/random_source.h"

namespace nw {

// The verdict text of a stroke total 1..81 (GBK, trailing full-width blanks included); empty
// for any other number.
const std::string& NicknameVerdict(int total);

// BoysPool followed by GirlsPool: 1411 characters.
const std::string& NicknamePool();

// One draw from the pool with the fixed bound 1..1307, so only its characters 2 to 659 (all
// in the BoysPool part) can come out.
std::string PickNicknameCharacter(RandomSource& random);

enum class NicknameShape { kDoubled, kLittle, kEr };  // AA型, 小A型, A儿型

// Rows a run of the shape writes: 360, 300, 300.
int NicknameRowCount(NicknameShape shape);

// The seven columns of 超级列表框取小名: 序号, 小名, 读音, 五行, 康熙笔画, 评价, 吉凶 (GBK).
using NicknameRow = std::array<std::string, 7>;

// Row k (1-based) of a run of `shape` with the drawn character `a`.
NicknameRow NicknameRowFor(NicknameShape shape, int k, std::string_view a, std::string_view surname);

// The one row of 自定义测算 for a typed nickname: by its byte length, one to three characters
// are judged; a longer text fills only the first three columns.
NicknameRow CustomNicknameRow(std::string_view nickname, std::string_view surname);

// A whole run: NicknameRowCount(shape) rows, each from a fresh draw, handed to `row` in order.
// Stops early when `cancel` becomes true. The surname is the one the run started with.
void RunNicknames(NicknameShape shape, std::string_view surname, RandomSource& random,
                  const std::function<void(NicknameRow&&)>& row, const std::atomic<bool>* cancel = nullptr);

// What a double-click copies: 小名, 读音, 评价 and 吉凶 with two blanks between them.
std::string NicknameCopyText(const NicknameRow& row);

}  // namespace nw
