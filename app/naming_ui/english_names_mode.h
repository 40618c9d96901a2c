#pragma once
// The 取英文名 page: Generate lists the English names of the chosen sex in 超级列表框取英文名.
namespace nw::ui {

class NameWorkbench;

// EnglishNamesRun: boys' or girls' list by the sex radio buttons (neither checked: nothing);
// the list is replaced, never added to.
void RunEnglishNames(NameWorkbench& window);

}  // namespace nw::ui
