#pragma once
// The Generate button, Stop, tab changes and the four generation timers, over an abstract view
// of the main window's controls so that the whole run can be driven without windows.
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "generation/candidates.h"
#include "generation/result_row.h"
#include "text/gbk_literal.h"

namespace nw {

// The four generation timers, one per (length, sex).
enum class GenerationTimer { kBoys2, kGirls2, kBoys3, kGirls3 };
inline constexpr int kGenerationTimerCount = 4;
inline constexpr int kGenerationPeriodMs = 30;

// Pages of the main tab control that Generate knows.
inline constexpr int kTabFreeNames = 0;
inline constexpr int kTabCombination = 2;
inline constexpr int kTabEnglishNames = 7;
inline constexpr int kTabPoetry = 8;
inline constexpr int kTabNicknames = 9;

// The controls free generation reads and drives. Texts are GBK.
class FreeGenerationView {
 public:
  virtual ~FreeGenerationView() = default;

  virtual int CurrentTab() const = 0;
  virtual void HideIntroPage() = 0;
  virtual std::string SurnameText() const = 0;
  virtual void FocusSurname() = 0;
  virtual bool BoyChecked() const = 0;
  virtual std::string NameLengthText() const = 0;  // "二字" or "三字"
  virtual bool ThresholdChecked() const = 0;
  virtual std::string ThresholdText() const = 0;
  // Five-element restriction of the second (group 1) and third (group 2) character: whether
  // the group's box is checked, and the index of its checked radio button (none: nullopt).
  virtual bool RestrictionChecked(int group) const = 0;
  virtual std::optional<int> RestrictionElement(int group) const = 0;
  virtual bool FixedCharacterChecked() const = 0;
  virtual std::string FixedPositionText() const = 0;
  virtual std::string FixedCharacterText() const = 0;
  virtual bool PoemTextEmpty() const = 0;

  virtual std::string GenerateCaption() const = 0;
  virtual void SetGenerateCaption(std::string_view caption) = 0;
  virtual void EnableGenerate() = 0;
  virtual void SetTimerPeriod(GenerationTimer timer, int periodMs) = 0;

  virtual void ShowResultList() = 0;
  virtual void ClearResults() = 0;
  // Shown as its ResultRowText.
  virtual void AppendResult(const ResultRow& row) = 0;

  virtual ElementSets& Elements() = 0;
  // Lets pending window events run (end of every tick).
  virtual void ProcessEvents() = 0;
};

// What Generate and tab changes call outside this module; an empty hook does nothing.
struct FreeGenerationHooks {
  std::function<int(std::string_view fullName)> score;          // the name score; none: 0
  std::function<void(std::string_view surname)> storeSurname;   // settings file
  // The surname a free-names run builds on, once taken from the box (the program's current one).
  std::function<void(const std::string& surname)> surnameTaken;
  std::function<void()> reloadFavourites;
  std::function<void()> runCombination;
  std::function<void()> runEnglishNames;
  std::function<void()> runPoetry;
  std::function<void()> runNicknames;
  // Fills the element sets from a pool (the window passes the engine's FillElementSets).
  std::function<void(std::string_view pool, ElementSets& sets)> fillElementSets;
};

// Captions of 按钮生成, the GenerationRun states (GBK).
const std::string& CaptionIdle();     // 生成
const std::string& CaptionRunning();  // 暂停
const std::string& CaptionPaused();   // 继续

class FreeGeneration {
 public:
  // `seen` and `random` are the program's (its naming context's); both outlive the controller.
  FreeGeneration(FreeGenerationView& view, FreeGenerationHooks hooks, SeenNameSet& seen,
                 RandomSource& random);

  void Generate();
  void Stop();
  void TabChanged();
  void Tick(GenerationTimer timer);

  const std::string& CurrentSurname() const { return surname_; }

 private:
  void Toggle();
  void SetCaption(const std::string& caption);
  std::optional<std::string> RestrictionText(int group);
  // Shared tail of both ticks: score, threshold, optional duplicate check, append.
  void Offer(const std::string& fullName, bool checkSeen);

  FreeGenerationView& view_;
  FreeGenerationHooks hooks_;
  SeenNameSet& seen_;
  RandomSource& random_;
  std::string surname_;
  std::string lastElementText_;
  std::string ownCaption_ = "生成"_gbk;  // the first page's caption, kept while another page shows
};

}  // namespace nw
