#include "generation/free_generation.h"

#include "text/gbk.h"
#include "text/gbk_literal.h"

namespace nw {
namespace {

const std::string& TwoCharacters() { return "二字"_gbk; }
const std::string& ThreeCharacters() { return "三字"_gbk; }

bool IsBoyTimer(GenerationTimer t) { return t == GenerationTimer::kBoys2 || t == GenerationTimer::kBoys3; }

}  // namespace

const std::string& CaptionIdle() { return "生成"_gbk; }
const std::string& CaptionRunning() { return "暂停"_gbk; }
const std::string& CaptionPaused() { return "继续"_gbk; }

FreeGeneration::FreeGeneration(FreeGenerationView& view, FreeGenerationHooks hooks, SeenNameSet& seen,
                               RandomSource& random)
    : view_(view), hooks_(std::move(hooks)), seen_(seen), random_(random) {}

void FreeGeneration::Generate() {
  // Read before the intro page goes: hiding the current page moves the selection elsewhere, and
  // a press on the intro page starts nothing.
  const int tab = view_.CurrentTab();
  view_.HideIntroPage();
  const std::string surname = view_.SurnameText();
  if (hooks_.storeSurname) hooks_.storeSurname(surname);
  switch (tab) {
    case kTabFreeNames: {
      view_.ShowResultList();
      surname_ = surname;
      if (hooks_.surnameTaken) hooks_.surnameTaken(surname_);
      if (surname_.empty()) {
        view_.FocusSurname();
        return;
      }
      if (view_.RestrictionChecked(1) || view_.RestrictionChecked(2)) {
        const std::string& pool = PoolOf(view_.BoyChecked() ? Sex::kBoy : Sex::kGirl);
        if (hooks_.fillElementSets) hooks_.fillElementSets(pool, view_.Elements());
      }
      Toggle();
      view_.EnableGenerate();
      return;
    }
    case kTabCombination:
      if (hooks_.runCombination) hooks_.runCombination();
      return;
    case kTabEnglishNames:
      if (hooks_.runEnglishNames) hooks_.runEnglishNames();
      return;
    case kTabPoetry:
      if (!view_.PoemTextEmpty() && hooks_.runPoetry) hooks_.runPoetry();
      return;
    case kTabNicknames:
      if (hooks_.runNicknames) hooks_.runNicknames();
      return;
    default:
      return;
  }
}

void FreeGeneration::Toggle() {
  const bool boy = view_.BoyChecked();
  const std::string length = view_.NameLengthText();
  GenerationTimer timer;
  if (length == TwoCharacters())
    timer = boy ? GenerationTimer::kBoys2 : GenerationTimer::kGirls2;
  else if (length == ThreeCharacters())
    timer = boy ? GenerationTimer::kBoys3 : GenerationTimer::kGirls3;
  else
    return;

  const std::string caption = view_.GenerateCaption();
  if (caption == CaptionIdle()) {
    view_.ClearResults();
    view_.SetTimerPeriod(timer, kGenerationPeriodMs);
    SetCaption(CaptionRunning());
  } else if (caption == CaptionRunning()) {
    view_.SetTimerPeriod(timer, 0);
    SetCaption(CaptionPaused());
  } else if (caption == CaptionPaused()) {
    view_.SetTimerPeriod(timer, kGenerationPeriodMs);
    SetCaption(CaptionRunning());
  }
}

void FreeGeneration::SetCaption(const std::string& caption) {
  ownCaption_ = caption;
  view_.SetGenerateCaption(caption);
}

void FreeGeneration::Stop() {
  for (int t = 0; t < kGenerationTimerCount; ++t) view_.SetTimerPeriod(static_cast<GenerationTimer>(t), 0);
  SetCaption(CaptionIdle());
}

void FreeGeneration::TabChanged() {
  // The other pages' 生成 starts their own mode; back on the first page the button again says
  // what the stream there is doing (暂停 while names still arrive).
  view_.SetGenerateCaption(view_.CurrentTab() == kTabFreeNames ? ownCaption_ : CaptionIdle());
  if (hooks_.reloadFavourites) hooks_.reloadFavourites();
}

std::optional<std::string> FreeGeneration::RestrictionText(int group) {
  // The group's text is taken whether or not its box is checked; with no radio button checked
  // the text last taken by either group stands in.
  if (auto e = view_.RestrictionElement(group)) lastElementText_ = view_.Elements().Text(*e);
  if (!view_.RestrictionChecked(group)) return std::nullopt;
  return lastElementText_;
}

void FreeGeneration::Tick(GenerationTimer timer) {
  const std::string& pool = PoolOf(IsBoyTimer(timer) ? Sex::kBoy : Sex::kGirl);
  if (timer == GenerationTimer::kBoys2 || timer == GenerationTimer::kGirls2) {
    Offer(surname_ + TwoCharacterGivenName(pool, random_), false);
  } else {
    // Both restriction texts are read before either draw.
    auto second = RestrictionText(1);
    auto third = RestrictionText(2);
    std::string fullName = surname_ + ThreeCharacterGivenName(pool, second, third, random_);
    if (view_.FixedCharacterChecked())
      fullName = FixedCharacter(fullName, view_.FixedPositionText(), view_.FixedCharacterText());
    Offer(fullName, true);
  }
  view_.ProcessEvents();
}

void FreeGeneration::Offer(const std::string& fullName, bool checkSeen) {
  const int score = hooks_.score ? hooks_.score(fullName) : 0;
  if (view_.ThresholdChecked() && !PassesThreshold(score, view_.ThresholdText())) return;
  if (checkSeen && !seen_.Add(fullName)) return;
  view_.AppendResult({fullName, score});
}

}  // namespace nw
