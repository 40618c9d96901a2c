#pragma once
// Name lists the name-quality measurement runs over (UTF-8).
#include <array>

namespace nw::bench {

// Unfortunate names: those of the well-known joke lists of "names that went wrong" as remembered,
// and more made up the same way (a common surname and characters that sound like a rude, bodily or
// unlucky word), all written down before they were run against the word list.
inline constexpr std::array kUnfortunateNames = {
    "杜子腾", "范统",   "史珍香", "庞光",   "魏生津", "吴仁耀", "姬从良", "梅良心", "毕云涛", "贾正经",
    "郝色",   "杨伟",   "朱逸群", "胡丽晶", "宋钟",   "夏流",   "杜琪燕", "秦寿生", "范剑",   "刘产",
    "沈京兵", "戴律茂", "吴用",   "苟史",   "赖月京", "刘芒",   "夏建仁", "焦厚根", "胡图",   "吴能",
    "苟胜",   "费物",   "甄贱",   "殷荡",   "吴德",   "蔡保",   "朱头",   "马统",   "王霸",   "包皮",
    "杨威",   "范贱",   "史进香", "龚厕",   "尚吊",   "史仁",   "贾君子", "季女",   "胡说",   "汪巴单",
};

// A second list, written the same way once the first had been run, and before the word list was
// extended with the words the first list showed missing (脚后跟, 无能, 无德, 包皮, 公厕, 真贱,
// 菜包; the insults among the mild words and 脚后跟 were made strong then too): names the list was
// not grown for.
inline constexpr std::array kUnfortunateNamesLater = {
    "刘忙",   "姬丹",   "吴聊", "吴耻", "白驰",   "范同",   "梅钱",   "王巴丹", "涂夫", "姜诗",
    "毕云淘", "杨尾",   "吴赖", "苟屁", "尚钓",   "贾仁",   "殷当",   "夏建任", "史珍祥", "庞广",
};

// A third list, written before the word list was grown by kind of word (body and excretion, sex,
// insults, animals, death and illness, poverty and failure, silly everyday things): joke-list names
// and more made up the same way, a few of them (杜蕾思, 王尼玛, 陈世美, 潘金莲) names people laugh at
// for a brand, a net word or an infamous namesake rather than for a word of the list.
inline constexpr std::array kUnfortunateNamesThird = {
    "梅有钱", "吴所谓", "朱大常", "杜蕾思", "王尼玛", "胡来",   "陈世美", "潘金莲", "白谷晶", "范二",
    "殷道",   "尹毛",   "杨具",   "姬巴",   "谢鼎",   "马丕",   "颜史",   "方屁",   "牛史",   "史可朗",
    "楚楠",   "高巢",   "麦深",   "殷慧",   "鲍洋",   "孙梓",   "费柴",   "白彦朗", "黄书朗", "朱罗",
    "穆珠",   "曹旦",   "赖丕",   "蒋尸",   "吴常",   "戴笑",   "殷间",   "温神",   "毕命",   "吴后",
    "桂希",   "裴钱",   "付债",   "施业",   "陶饭",   "戚丐",   "韩酸",   "唐媛",   "胡娇",   "毛金",
    "龚姬",   "佘晶",   "范醉",   "吕茶",   "刘浪",   "朱甘",   "卜举",   "梅杜",
};

// A fourth list, written by another hand once the word list had been grown and before any change
// to the matching rule: the same kind of names, none of them in the lists above.
inline constexpr std::array kUnfortunateNamesFourth = {
    "戴孝", "蔡花", "卞泰", "贾货", "蔡鸟", "樊人", "吴知", "何尚", "章瑜", "艾姿",
    "梅都", "霍峦", "秦徽", "韩健", "牛碧", "鲍菲", "沈晶", "魏军", "杜博", "倪玛",
    "汪霸", "贾笑", "孙紫", "杨薇", "伍赖", "甄丑", "钱少", "庄碧", "胡涂", "沙碧",
};

// A fifth list, written by another hand who did not see the word list, before the word list was
// grown from the CC-CEDICT worksheet (datagen/find_homophone_candidates.py) and run against it only
// once that growth was committed (35 of 80 warned then): twenty names remembered from joke lists,
// memes and infamous namesakes, sixty made up the same way over many kinds of word. The words
// thought of by kind after it were chosen by hands that had not seen it, under kinds its misses
// had shown, so it is not held out from them.
inline constexpr std::array kUnfortunateNamesFifth = {
    "郝建", "郝爽", "熊初墨", "朱古力", "苟日新", "白洁", "郭美美", "黄世仁", "胡汉三", "马达",
    "史努比", "魏忠贤", "陈皮", "秦香莲", "苏菲", "龙傲天", "叶良辰", "赵日天", "朱坚强", "黄鹤",
    "卞觅", "叶茂", "谭渝", "刘雪", "牛芬", "施瑾", "殷晶", "邢娇", "季媛", "孟怡",
    "薄琪", "高万", "荆梓", "魏腾", "常妍", "谭焕", "温毅", "段琪", "关才", "顾辉",
    "龙雅", "尚芬", "严旺", "鲍碧", "桑诗", "崔明", "王玲", "刁思", "窦碧", "季生崇",
    "潘图", "付欣", "吴良", "查楠", "聂忠", "霍海", "萧仁", "苟雄", "朱绢", "朱八杰",
    "邬贵", "倪秋", "凌芬", "刘吉", "舒光", "吴烨", "梅韵", "鲍映", "黎毅", "杨聪",
    "程芝", "刘莲", "窦江", "尤瑜", "卫晶", "汪京卫", "吴三贵", "何深", "武大朗", "严松",
};

// A sixth list, written by another hand who saw neither the word list nor the words added after the
// fifth list, and run against the word list only once those were committed (41 of 80 warned then;
// seventeen of the words it showed missing were added after, so it is held out no more).
inline constexpr std::array kUnfortunateNamesSixth = {
    "范建", "杨巅峰", "曹尼玛", "西门庆", "董卓", "赵高", "李莲英", "岳不群", "洪世贤", "高启强",
    "吴亦凡", "马加爵", "刘文彩", "马保国", "王境泽", "马冬梅", "卢本伟", "祁同伟", "毛铿", "马芬",
    "杨诗", "卞驰", "包雅", "史丹", "白黛", "童晶", "涂鼎", "张晶烨", "焦佩", "毕韵瑶",
    "黄瑟", "裴玖", "任瑶", "丁鼎", "鲍瑜", "夏缇", "付柯", "费妍", "蔺冰", "商涵",
    "施明", "白雪冰", "黄泉", "凌棠", "焦诗", "穆迪", "宋思", "李洁禾", "梅楚熙", "费仁",
    "贾星星", "甄春", "蔡吉", "龙梓", "蓝翰", "殷娴", "朱茹", "孔龙", "阮丹", "柴朗",
    "张琅", "朱缇", "屈崇", "甄琼", "舒乾", "李娴瑜", "高丽黛", "邢慧", "范仁", "尹君梓",
    "陶梵", "岳钰", "洪曙", "袁霄", "庞大海", "文香", "苟良", "莫璐", "戚良", "安熙",
};

// A seventh list, written by another hand who saw neither the word list nor any of the words added
// this round, of made-up names that sound like a word (no namesakes, no living people), and run
// against the word list only once all the words of the round and the strengths were committed (44
// of 80 warned then; the sweep over every surname came after it).
inline constexpr std::array kUnfortunateNamesSeventh = {
    "付燮", "李志创", "毕悌", "皮衍", "王汝芳", "姬琰", "祝雅", "叶瑚", "魏笙芷", "胡畴",
    "刘浓", "张皎琦", "夏琰", "左艾", "邢钰", "麦寅", "王春瑶", "刘发清", "姬坚", "殷纯",
    "肖三", "李瑟晴", "龙雄", "卜钰", "姚哲", "艾政", "魏妍", "钟峰", "施晋", "宋明",
    "费杰和", "高雪雅", "喻楠", "施缇", "谷哲", "林钟", "晏琦", "王迪钰", "孙耀明", "单琪",
    "童峰", "冯诗", "燕思", "颜洛", "桑钟", "凌驰", "楚珏", "邢昶", "裘晋", "赵坚玉",
    "张志章", "白嘉梓", "蓝崇", "简晨", "黄琼桂", "熊洋", "徐伟", "吴晴", "沙茂", "梅咏",
    "费桦", "贾仁义", "刁敏", "姚晶", "余春", "庞敦", "马煌", "贾瑜", "祝崇", "米崇",
    "侯吉", "戴渝", "尤炳", "盛梵", "朱由", "陆仁甲", "沙珠", "夏岗", "陶泰", "霍根",
};

// An eighth list, written by another hand who saw neither the word list nor any of the words added
// this round, of made-up names over surnames common and rare, run against the word list once the
// sweep over every surname was committed (55 of 80 warned then; the words thought of surname by
// surname came after it, their brief naming two of its words as examples).
inline constexpr std::array kUnfortunateNamesEighth = {
    "朱芬", "熊兆", "钱烈贤", "岳晶", "巫慧", "慎旭", "平雄", "韩皎", "杜楠", "强坚",
    "朴昌", "尹富", "寿寅", "叶姬", "怀韵", "童坚", "栾伦", "幸钰", "燕歌", "申寅",
    "殷道妍", "魏燮", "卜韵", "简晴", "寿依", "甘妍", "利吉", "易钰", "阎旺", "奚生",
    "薄明", "展守", "明碧", "穆蓓", "施聪", "邴薇", "鄂思", "屠莎", "施智", "狄钰",
    "费珠", "蓝珠", "简仁", "雍才", "殷显", "鲍君", "倪梓", "吴夏娴", "夏三岚", "智彰",
    "蔺瑟", "司笙梓", "梅勇", "韩富", "黄崇", "毛崇", "黄善", "庞燮", "吴乾", "咸瑜",
    "吴梓", "施宗", "裘梵", "寿慧", "沙守", "臧悟", "贾碧", "强道", "沙仁", "鲍莉",
    "奚梵", "皮玖", "范禾", "杨向", "胡舟", "朱实", "荆烨", "农宝", "马锋", "鲁旦",
};

// A ninth list, written by another hand who saw neither the word list nor any of the words added
// this round, of made-up names leaning on rarer surnames and on words the lists above had not used,
// run against the word list only once every word of the round was committed (29 of 67 warned).
inline constexpr std::array kUnfortunateNamesNinth = {
    "鲍菊", "封子豪", "茅芳", "窦吉妍", "史铿", "费梓", "罗国栋", "桑莉", "关沐", "麻锋",
    "兰伟", "阙德", "邬珀", "侯梓睿", "邬雅", "骆珀", "舒佳", "步忠勇", "步耀莲", "步翔",
    "惠璐", "丛梵", "裘途", "陶冰", "麦国", "穆尔", "皮旦", "窦莎", "花萍", "穆瑜",
    "麻黛", "鄂韵", "司楚", "夏申", "童芳", "燕仁", "谢瑶", "戚冠妍", "甘诗", "马琥",
    "吕茂", "龚珠", "曹苞", "沙旦", "施臻", "仲舒", "翟楠", "肖炳", "鲍雅", "卞雪",
    "黄丹", "商灿", "燕贵", "聂璋", "舒黛", "鲍图", "陶艺", "朱珀", "鄂贵", "寿钟",
    "冷雪", "吴望", "蓝仁", "庄峰", "戴娥", "施梓", "朱龙",
};

// The 100 most common surnames (household-register ranking).
inline constexpr std::array kCommonSurnames = {
    "王", "李", "张", "刘", "陈", "杨", "黄", "赵", "吴", "周", "徐", "孙", "马", "朱", "胡", "郭", "何",
    "林", "高", "罗", "郑", "梁", "谢", "宋", "唐", "许", "韩", "邓", "冯", "曹", "彭", "曾", "肖", "田",
    "董", "潘", "袁", "蔡", "蒋", "余", "于", "杜", "叶", "程", "魏", "苏", "吕", "丁", "任", "卢", "姚",
    "沈", "钟", "姜", "崔", "谭", "陆", "范", "汪", "廖", "石", "金", "韦", "贾", "夏", "付", "方", "邹",
    "熊", "白", "孟", "秦", "邱", "侯", "江", "尹", "薛", "闫", "段", "雷", "龙", "黎", "史", "陶", "贺",
    "毛", "郝", "顾", "龚", "邵", "万", "覃", "武", "钱", "戴", "严", "莫", "孔", "向", "常",
};

// Today's 50 most common given names of newborns (the yearly household-register reports of
// 2019-2023, boys' and girls' top names merged).
inline constexpr std::array kCommonGivenNames = {
    "沐宸", "浩宇", "沐辰", "茗泽", "奕辰", "宇泽", "浩然", "奕泽", "宇轩", "沐阳", "子墨", "宇航", "梓豪",
    "亦辰", "宇辰", "一鸣", "浩轩", "梓睿", "睿泽", "子轩", "若汐", "一诺", "艺涵", "依诺", "梓涵", "苡沫",
    "雨桐", "欣怡", "语桐", "语汐", "梦瑶", "欣妍", "可欣", "梓萱", "子涵", "诗涵", "雨涵", "若曦", "思涵",
    "紫涵", "梓轩", "晨曦", "佳怡", "嘉怡", "俊熙", "思远", "皓轩", "承泽", "欣然", "诗琪",
};

// The common one-character given names of the older generations.
inline constexpr std::array kCommonSingleNames = {
    "伟", "芳", "娜", "敏", "静", "丽", "强", "磊", "军", "洋", "勇", "艳", "杰", "娟", "涛", "明", "超", "霞",
    "平", "刚",
};

}  // namespace nw::bench
