// The generators score every candidate they draw, so the grids, the luck of their numbers and
// the character lookups run millions of times per fill.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "engine/chardata.h"
#include "engine/grids.h"
#include "text/gbk.h"

namespace {

// Common real names: one- and two-character surnames, one- and two-character given names.
const char* const kNames[] = {
    "王浩",     "李娜",     "张伟",     "刘洋",     "陈静",     "杨帆",     "赵磊",     "黄丽",   "周杰",
    "吴敏",     "徐磊",     "孙悦",     "马超",     "朱琳",     "胡军",     "郭靖",     "何欢",   "高峰",
    "林峰",     "罗斌",     "王浩然",   "李子轩",   "张梓涵",   "刘一诺",   "陈欣怡",   "杨雨泽", "赵思彤",
    "黄俊杰",   "周子豪",   "吴雨桐",   "徐铭轩",   "孙佳怡",   "马可馨",   "朱浩宇",   "胡晨阳", "郭子涵",
    "何宇航",   "高嘉懿",   "林诗涵",   "罗梓萱",   "梁博文",   "宋佳琪",   "郑皓轩",   "谢雨萱", "韩俊熙",
    "唐欣妍",   "冯子墨",   "于思远",   "董明轩",   "萧雅静",   "程天佑",   "曹梦琪",   "袁志强", "邓晓燕",
    "许文博",   "傅雅琴",   "沈嘉豪",   "曾晓彤",   "彭宇轩",   "吕慧敏",   "苏晨曦",   "卢思琪", "蒋建华",
    "蔡文静",   "贾晓东",   "丁一凡",   "魏子健",   "薛梦瑶",   "叶晨光",   "阎志伟",   "余秋雨", "潘美玲",
    "杜鹏飞",   "戴安娜",   "夏雨荷",   "钟汉良",   "汪国真",   "田振华",   "任佳慧",   "姜文涛", "欧阳建国",
    "司马光明", "上官婉儿", "诸葛明亮", "欧阳娜娜", "司徒浩然", "东方明珠", "慕容雪村", "范冰冰", "方文山",
    "石磊",     "姚明",     "谭咏麟",   "廖凡",     "邹杰",     "熊天平",   "金晨",     "陆毅",   "李小龙",
    "王菲",     "张学友",   "刘德华",   "周润发",   "梁朝伟",   "黎明",     "郭富城",   "林青霞", "邓丽君",
};

std::vector<std::string> GbkNames() {
  std::vector<std::string> out;
  for (const char* n : kNames) out.push_back(nw::Utf8ToGbk(n));
  return out;
}

// Every position of the GB2312 Hanzi area, as the generators' pools walk them.
std::vector<std::string> HanziArea() {
  std::vector<std::string> out;
  for (int lead = 0xB0; lead <= 0xF7; ++lead)
    for (int trail = 0xA1; trail <= 0xFE; ++trail)
      out.push_back(std::string{static_cast<char>(lead), static_cast<char>(trail)});
  return out;
}

// What the score needs of a name: the grids and the luck of the five numbers.
void BM_FiveGridsAndLuck(benchmark::State& state) {
  const auto names = GbkNames();
  for (auto _ : state) {
    for (const auto& name : names) {
      nw::FiveGrids g = nw::ComputeFiveGrids(name);
      benchmark::DoNotOptimize(nw::LuckOfNumber(g.tian));
      benchmark::DoNotOptimize(nw::LuckOfNumber(g.ren));
      benchmark::DoNotOptimize(nw::LuckOfNumber(g.di));
      benchmark::DoNotOptimize(nw::LuckOfNumber(g.wai));
      benchmark::DoNotOptimize(nw::LuckOfNumber(g.zong));
    }
  }
  state.SetItemsProcessed(state.iterations() * static_cast<long long>(names.size()));
}
BENCHMARK(BM_FiveGridsAndLuck);

void BM_ComputeFiveGrids(benchmark::State& state) {
  const auto names = GbkNames();
  for (auto _ : state)
    for (const auto& name : names) benchmark::DoNotOptimize(nw::ComputeFiveGrids(name));
  state.SetItemsProcessed(state.iterations() * static_cast<long long>(names.size()));
}
BENCHMARK(BM_ComputeFiveGrids);

void BM_ThreeTalentsOf(benchmark::State& state) {
  std::vector<nw::FiveGrids> grids;
  for (const auto& name : GbkNames()) grids.push_back(nw::ComputeFiveGrids(name));
  for (auto _ : state)
    for (const auto& g : grids) benchmark::DoNotOptimize(nw::ThreeTalentsOf(g));
  state.SetItemsProcessed(state.iterations() * static_cast<long long>(grids.size()));
}
BENCHMARK(BM_ThreeTalentsOf);

void BM_KangxiStrokes(benchmark::State& state) {
  const auto area = HanziArea();
  for (auto _ : state) {
    int sum = 0;
    for (const auto& ch : area) sum += nw::KangxiStrokes(ch);
    benchmark::DoNotOptimize(sum);
  }
  state.SetItemsProcessed(state.iterations() * static_cast<long long>(area.size()));
}
BENCHMARK(BM_KangxiStrokes);

void BM_SimplifiedStrokes(benchmark::State& state) {
  const auto area = HanziArea();
  for (auto _ : state) {
    int sum = 0;
    for (const auto& ch : area) sum += nw::SimplifiedStrokes(ch);
    benchmark::DoNotOptimize(sum);
  }
  state.SetItemsProcessed(state.iterations() * static_cast<long long>(area.size()));
}
BENCHMARK(BM_SimplifiedStrokes);

void BM_CharElement(benchmark::State& state) {
  const auto area = HanziArea();
  for (auto _ : state)
    for (const auto& ch : area) benchmark::DoNotOptimize(nw::CharElement(ch));
  state.SetItemsProcessed(state.iterations() * static_cast<long long>(area.size()));
}
BENCHMARK(BM_CharElement);

void BM_NameDetailTexts(benchmark::State& state) {
  const auto names = GbkNames();
  for (auto _ : state) {
    for (const auto& name : names) {
      benchmark::DoNotOptimize(nw::PinyinText(name, true));
      benchmark::DoNotOptimize(nw::NameElementsText(name));
      benchmark::DoNotOptimize(nw::NameStrokesText(name));
      benchmark::DoNotOptimize(nw::NameKangxiStrokesText(name));
    }
  }
  state.SetItemsProcessed(state.iterations() * static_cast<long long>(names.size()));
}
BENCHMARK(BM_NameDetailTexts);

}  // namespace
