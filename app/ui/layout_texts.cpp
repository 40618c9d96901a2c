#include "app/ui/layout_texts.h"

#include <QFile>
#include <array>

#include "app/ui/ui_text.h"
#include "app/ui/widgets.h"
#include "generation/name_details.h"
#include "nw_version.h"

namespace nw::ui {

QString WindowCaption() { return U("青禾苑取名软件 " NW_VERSION); }

QStringList ToolbarCaptions() {
  return Items({"宝宝取名", "生辰八字", "名字评分", "自选列表", "取名知识", "趣味工具", "组合模式",
                "诗词模式", "取英文名", "取小名", "生辰八字", "联系我们", "官方主页"});
}

QStringList MainPageCaptions() {
  return Items({"宝宝取名", "生辰八字", "组合模式", "名字评分", "自选列表", "取名知识", "趣味工具",
                "取英文名", "诗词模式", "取小名", "介绍", "精选名字"});
}

QStringList FunMenuItems() {
  return Items({"黄道吉日", "节日大全", "生男生女", "血型配对", "2012年生肖运程", "生肖纪年对照表",
                "指纹预测", "星座配对", "新华字典拼音", "新华字典笔画", "分析号码", "生肖配对", "姓氏起源",
                "百家姓", "藏头诗", "万年历"});
}

QString IntroParagraph() {
  return U(
      "青禾苑取名软件采用五行平衡取名法，结合宝宝姓氏、性别、生辰八字、天格、地格、人格、外格、总格、三才数理"
      "、"
      "基础运、成功运、人际关系、五行元素、好听等多种因素，真正为您的宝宝取到评分高、数理吉祥的好名字，"
      "给您宝宝一生都带来好运气。 ");
}

QString IntroPoints() {
  return U(
      "1、一键生成大量好名字供您选择，翻书、翻字典，都没软件全面，您要做的仅是从其中选择最满意的。\n\n"
      "2、结合宝宝姓氏、性别、生辰八字、天格、地格、人格、外格、总格、三才等多种因素，取超级吉祥的好名字。\n"
      "\n"
      "3、包含经典模式、高分模式、诗词模式、组合模式、起小名、起英文名等多种强大的取名模式。\n\n"
      "4、软件上还提供各种取名知识、还有在线新华字典，所以取名无须找大师，你自己就是大师，多看看资料，用用软"
      "件，"
      "亲手给宝宝取名，为你宝宝做一件一生有意义的事。");
}

QStringList ArticleTitles() {
  QFile f(QStringLiteral(":/texts/articles.txt"));
  if (!f.open(QIODevice::ReadOnly)) return {};
  QStringList titles = QString::fromUtf8(f.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
  for (QString& t : titles) t = t.trimmed();
  return titles;
}

namespace {
std::vector<ColumnSpec> NameDetailSpecs(const std::array<int, 8>& widths) {
  std::vector<ColumnSpec> specs;
  for (std::size_t i = 0; i < widths.size(); ++i) specs.push_back({kNameDetailTitles[i], widths[i]});
  return specs;
}
}  // namespace

// 拼音 wide enough for a three-character reading such as "zhuang chuang shuang".
std::vector<ColumnSpec> CombinationColumns() { return NameDetailSpecs({40, 70, 170, 75, 65, 70, 120, 40}); }
std::vector<ColumnSpec> PoetryColumns() { return NameDetailSpecs({40, 60, 170, 80, 70, 70, 120, 40}); }
std::vector<ColumnSpec> FavouritesColumns() { return NameDetailSpecs({50, 90, 170, 120, 120, 120, 170, 50}); }

}  // namespace nw::ui
