#include "app/fortune_ui/fortune_tools.h"

#include <QComboBox>
#include <QEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>

#include "app/ui/name_workbench.h"
#include "app/ui/pages/pages.h"
#include "app/ui/ui_text.h"
#include "net/fortune.h"
#include "text/gbk.h"
#include "text/gbk_literal.h"
#include "text/text.h"

namespace nw::ui {
namespace {

namespace fortune = net::fortune;

// Boxes and labels show CR LF as one line break.
QString Shown(std::string_view gbk) { return FromGbk(ReplaceAll(gbk, "\r\n", "\n")); }
void SetBox(QPlainTextEdit* box, std::string_view gbk) {
  if (box) box->setPlainText(Shown(gbk));
}
void SetCaption(QLabel* label, std::string_view gbk) {
  if (label) label->setText(Shown(gbk));
}
// Shown where the answer will stand while the service is asked.
void Waiting(QPlainTextEdit* box) { SetBox(box, "请稍后......"_gbk); }
void Waiting(QLabel* label) { SetCaption(label, "请稍后......"_gbk); }
std::string TextOf(QLineEdit* e) { return e ? ToGbk(e->text()) : std::string(); }
std::string TextOf(QComboBox* c) { return c ? ToGbk(c->currentText()) : std::string(); }

// Empties the line edit when it is clicked, as the acrostic's input box does.
class EmptyOnClick : public QObject {
 public:
  using QObject::QObject;
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() == QEvent::MouseButtonPress)
      if (auto* edit = qobject_cast<QLineEdit*>(watched)) edit->clear();
    return false;
  }
};

void OnClick(QPushButton* button, std::function<void()> handler) {
  if (button) QObject::connect(button, &QPushButton::clicked, button, std::move(handler));
}

}  // namespace

void InstallFortuneTools(NameWorkbench& window, FortuneServices services) {
  const WorkbenchWidgets& widgets = window.Widgets();
  if (!widgets.funTools.inner) return;
  const FunToolsPageWidgets& w = widgets.funTools;
  const net::NetSettings* settings = services.net;
  // Result labels show what the service wrote as plain text, never as markup.
  for (QLabel* l :
       {w.fingerprint.codeCaption, w.fingerprint.reading, w.constellation.verdict, w.constellation.summary})
    if (l) l->setTextFormat(Qt::PlainText);
  // A request that fails shows its reason where the answer would stand.

  OnClick(widgets.birthChart.start, [&widgets, settings, score = services.score] {
    std::string surname = TextOf(widgets.strip.surname);
    std::string given = TextOf(widgets.birthChart.givenName);
    Waiting(widgets.birthChart.result);
    const auto page = fortune::Ask(*settings, fortune::NameTestRequest(surname, given));
    SetBox(
        widgets.birthChart.result,
        page ? fortune::NameTestResult(*page, score ? std::to_string(score(surname + given)) : std::string())
             : page.error());
  });

  OnClick(w.boyOrGirl.onlineStart, [&t = w.boyOrGirl, settings] {
    Waiting(t.result);
    const auto page = fortune::Ask(
        *settings,
        fortune::BoyOrGirlRequest(TextOf(t.onlineName), TextOf(t.onlineAge), TextOf(t.onlineMonth)));
    SetBox(t.result, page ? fortune::BoyOrGirlResult(*page) : page.error());
  });

  OnClick(w.bloodType.start, [&t = w.bloodType, settings] {
    Waiting(t.result);
    const auto page = fortune::Ask(*settings, fortune::BloodTypeRequest(TextOf(t.mine), TextOf(t.theirs)));
    SetBox(t.result, page ? fortune::BloodTypeResult(*page) : page.error());
  });

  OnClick(w.fingerprint.start, [&t = w.fingerprint, settings] {
    std::string code = TextOf(t.code);
    Waiting(t.codeCaption);
    const auto page = fortune::Ask(*settings, fortune::FingerprintRequest(code));
    if (!page) {
      SetCaption(t.codeCaption, page.error());
      return;
    }
    fortune::FingerprintCaptions c = fortune::FingerprintResult(code, *page);
    SetCaption(t.codeCaption, c.code);
    if (c.valid)
      SetCaption(t.reading, c.reading);
    else
      SetCaption(t.codeHeading, "");
  });

  OnClick(w.constellation.start, [&t = w.constellation, settings] {
    Waiting(t.verdict);
    const auto page =
        fortune::Ask(*settings, fortune::ConstellationRequest(TextOf(t.mine), TextOf(t.theirs)));
    fortune::ConstellationTexts texts =
        page ? fortune::ConstellationResult(*page) : fortune::ConstellationTexts{};
    if (!page) texts.verdict = page.error();
    SetCaption(t.verdict, texts.verdict);
    SetCaption(t.summary, texts.summary);
    SetBox(t.reading, texts.reading);
  });

  OnClick(w.numberLuck.start, [&t = w.numberLuck, settings] {
    auto checked = [](QRadioButton* r) { return r && r->isChecked(); };
    fortune::NumberKind kind = checked(t.qq)       ? fortune::NumberKind::QQ
                               : checked(t.mobile) ? fortune::NumberKind::Mobile
                               : checked(t.other)  ? fortune::NumberKind::Other
                                                   : fortune::NumberKind::None;
    Waiting(t.results[0]);
    const auto page = fortune::Ask(*settings, fortune::NumberLuckRequest(TextOf(t.number), kind));
    fortune::NumberLuckTexts texts = page ? fortune::NumberLuckResult(*page) : fortune::NumberLuckTexts{};
    if (!page) texts.number = page.error();
    SetBox(t.results[0], texts.number);
    SetBox(t.results[1], texts.luck);
    SetBox(t.results[2], texts.character);
  });

  OnClick(w.zodiacPairing.start, [&t = w.zodiacPairing, settings] {
    Waiting(t.result);
    const auto page =
        fortune::Ask(*settings, fortune::ZodiacPairingRequest(TextOf(t.mine), TextOf(t.theirs)));
    SetBox(t.result, page ? fortune::ZodiacPairingResult(*page) : page.error());
  });

  if (QLineEdit* input = w.acrostic.characters) input->installEventFilter(new EmptyOnClick(input));
  OnClick(w.acrostic.start, [&t = w.acrostic, settings] {
    SetBox(t.poem, "");
    // The only tool that guards itself: a second press during the wait would start a second poem.
    t.start->setEnabled(false);
    SetCaption(t.hint, "请稍后......"_gbk);
    const auto page = fortune::Ask(
        *settings, fortune::AcrosticRequest(TextOf(t.characters), TextOf(t.verseForm), TextOf(t.hiding)));
    SetBox(t.poem, page ? fortune::AcrosticResult(*page) : page.error());
    SetCaption(t.hint, "已完成"_gbk);
    t.start->setEnabled(true);
  });
}

}  // namespace nw::ui
