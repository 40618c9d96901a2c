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
#include "text/text.h"

namespace nw::ui {
namespace {

namespace fortune = net::fortune;

// The fun-tools page hands out only its menu and inner pages; the tools' controls are found inside
// those pages by the names the layout gives them.
template <typename T>
T* Find(QObject& page, const char* name) {
  return page.findChild<T*>(QString::fromUtf8(name));
}

// Boxes and labels show CR LF as one line break.
QString Shown(std::string_view gbk) { return FromGbk(ReplaceAll(gbk, "\r\n", "\n")); }
void SetBox(QPlainTextEdit* box, std::string_view gbk) {
  if (box) box->setPlainText(Shown(gbk));
}
void SetCaption(QLabel* label, std::string_view gbk) {
  if (label) label->setText(Shown(gbk));
}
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
void OnClick(QObject& page, const char* button, std::function<void()> handler) {
  OnClick(Find<QPushButton>(page, button), std::move(handler));
}

}  // namespace

void InstallFortuneTools(NameWorkbench& window, FortuneServices services) {
  const WorkbenchWidgets& widgets = window.Widgets();
  if (!widgets.funTools.inner) return;
  QWidget& w = *widgets.funTools.inner;
  // Result labels show what the service wrote as plain text, never as markup.
  for (const char* name : {"标签指纹代码", "标签性格解析", "标签星座配对结果", "标签星座配对结果1"})
    if (auto* l = Find<QLabel>(w, name)) l->setTextFormat(Qt::PlainText);

  OnClick(widgets.birthChart.start, [&widgets, score = services.score] {
    std::string surname = TextOf(widgets.strip.surname);
    std::string given = TextOf(widgets.birthChart.givenName);
    std::string page = fortune::Ask(fortune::NameTestRequest(surname, given));
    SetBox(widgets.birthChart.result,
           fortune::NameTestResult(page, score ? score(surname + given) : std::string()));
  });

  OnClick(w, "按钮开始推算男女", [&w] {
    auto* box = Find<QPlainTextEdit>(w, "编辑框生男生女查询结果");
    SetBox(box, "");
    std::string page = fortune::Ask(fortune::BoyOrGirlRequest(
        TextOf(Find<QLineEdit>(w, "编辑框生男生女名字")), TextOf(Find<QComboBox>(w, "组合框生男生女岁数")),
        TextOf(Find<QComboBox>(w, "组合框生男生女月"))));
    SetBox(box, fortune::BoyOrGirlResult(page));
  });

  OnClick(w, "按钮查看血型配对", [&w] {
    std::string page = fortune::Ask(fortune::BloodTypeRequest(TextOf(Find<QComboBox>(w, "组合框血型")),
                                                              TextOf(Find<QComboBox>(w, "组合框血型1"))));
    SetBox(Find<QPlainTextEdit>(w, "编辑框血型配对"), fortune::BloodTypeResult(page));
  });

  OnClick(w, "按钮指纹代码测算", [&w] {
    std::string code = TextOf(Find<QLineEdit>(w, "编辑框指纹代码"));
    std::string page = fortune::Ask(fortune::FingerprintRequest(code));
    fortune::FingerprintCaptions c = fortune::FingerprintResult(code, page);
    SetCaption(Find<QLabel>(w, "标签指纹代码"), c.code);
    if (c.valid)
      SetCaption(Find<QLabel>(w, "标签性格解析"), c.reading);
    else
      SetCaption(Find<QLabel>(w, "标签指纹代码为"), "");
  });

  OnClick(w, "按钮查看星座配对", [&w] {
    std::string page = fortune::Ask(fortune::ConstellationRequest(TextOf(Find<QComboBox>(w, "组合框星座")),
                                                                  TextOf(Find<QComboBox>(w, "组合框星座1"))));
    fortune::ConstellationTexts t = fortune::ConstellationResult(page);
    SetCaption(Find<QLabel>(w, "标签星座配对结果"), t.verdict);
    SetCaption(Find<QLabel>(w, "标签星座配对结果1"), t.summary);
    SetBox(Find<QPlainTextEdit>(w, "编辑框星座配对结果"), t.reading);
  });

  OnClick(w, "按钮号码吉凶开始分析", [&w] {
    auto checked = [&w](const char* name) {
      auto* r = Find<QRadioButton>(w, name);
      return r && r->isChecked();
    };
    fortune::NumberKind kind = checked("单选框QQ号")       ? fortune::NumberKind::QQ
                               : checked("单选框手机号")   ? fortune::NumberKind::Mobile
                               : checked("单选框其它号码") ? fortune::NumberKind::Other
                                                           : fortune::NumberKind::None;
    std::string page =
        fortune::Ask(fortune::NumberLuckRequest(TextOf(Find<QLineEdit>(w, "编辑框分析号码")), kind));
    fortune::NumberLuckTexts t = fortune::NumberLuckResult(page);
    SetBox(Find<QPlainTextEdit>(w, "编辑框分析号码结果"), t.number);
    SetBox(Find<QPlainTextEdit>(w, "编辑框分析号码结果1"), t.luck);
    SetBox(Find<QPlainTextEdit>(w, "编辑框分析号码结果2"), t.character);
  });

  OnClick(w, "按钮查看生肖", [&w] {
    auto* box = Find<QPlainTextEdit>(w, "编辑框生肖查看");
    SetBox(box, "");
    std::string page = fortune::Ask(fortune::ZodiacPairingRequest(TextOf(Find<QComboBox>(w, "组合框生肖")),
                                                                  TextOf(Find<QComboBox>(w, "组合框生肖1"))));
    SetBox(box, fortune::ZodiacPairingResult(page));
  });

  if (auto* input = Find<QLineEdit>(w, "编辑框_输入汉字")) input->installEventFilter(new EmptyOnClick(input));
  OnClick(w, "按钮开始作诗", [&w] {
    auto* button = Find<QPushButton>(w, "按钮开始作诗");
    auto* hint = Find<QLabel>(w, "标签藏头诗提示");
    auto* poem = Find<QPlainTextEdit>(w, "编辑框_诗词");
    SetBox(poem, "");
    // The only tool that guards itself: a second press during the wait would start a second poem.
    button->setEnabled(false);
    SetCaption(hint, Utf8ToGbk("请稍后......"));
    std::string page = fortune::Ask(fortune::AcrosticRequest(TextOf(Find<QLineEdit>(w, "编辑框_输入汉字")),
                                                             TextOf(Find<QComboBox>(w, "组合框五言绝句")),
                                                             TextOf(Find<QComboBox>(w, "组合框隐藏方式"))));
    SetBox(poem, fortune::AcrosticResult(page));
    SetCaption(hint, Utf8ToGbk("已完成"));
    button->setEnabled(true);
  });
}

}  // namespace nw::ui
