#pragma once
// Our own pages for the online fortune tools: each tool's path answered with a GBK page that
// carries the form fields and marker texts the program cuts its results from. Every answer is a
// pure function of the form body (and of fixed data); a body that is too long, not a form, or
// lacks a good value gets the page without a result. No text of the request reaches SQL.
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "service/routes.h"

namespace nw::service {

class NameDatabase;
class PoemLines;

// One path and its answer.
struct PageRoute {
  std::string path;
  std::function<std::string(std::string_view body)> answer;
};

// The pages, one module each. `maxBody` is the service's body limit.
// The name test and number luck read the program's database; without it they give no result.
std::string NameTestPage(std::string_view body, std::size_t maxBody,
                         const NameDatabase* names);                    // /name2.php
std::string BoyOrGirlPage(std::string_view body, std::size_t maxBody);  // /yuce/snsn.asp
std::string NumberLuckPage(std::string_view body, std::size_t maxBody,
                           const NameDatabase* names);                      // /yuce/hmjx.asp
std::string FingerprintPage(std::string_view body, std::size_t maxBody);    // /yuce/zwsm.asp
std::string BloodTypePage(std::string_view body, std::size_t maxBody);      // /xuexing/index.asp
std::string ConstellationPage(std::string_view body, std::size_t maxBody);  // /starpd/index.asp
std::string ZodiacPairingPage(std::string_view body, std::size_t maxBody);  // /shengxiaopeidui.asp
// /baiduapp/cts.php; without a poem library every character gets no line.
std::string AcrosticPage(std::string_view body, std::size_t maxBody, const PoemLines* poems);

// Every path with its page.
std::vector<PageRoute> FortuneRoutes(std::size_t maxBody, std::shared_ptr<const NameDatabase> names,
                                     std::shared_ptr<const PoemLines> poems);

// Adds the pages to the service's route table: POST, answered as GBK HTML.
inline void AddPageRoutes(Routes& routes, std::vector<PageRoute> pages) {
  for (auto& page : pages)
    routes.Post(std::move(page.path), [answer = std::move(page.answer)](const Request& request) {
      Reply reply;
      reply.contentType = "text/html; charset=gbk";
      reply.body = answer(request.body);
      return reply;
    });
}

}  // namespace nw::service
