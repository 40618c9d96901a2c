"""The web app in headless Chromium against the built query-service: a parent's path through the
pages, bad input told, and no sideways scrolling at a phone's and a desktop's width.

    python3 web_app_test.py QUERY_SERVICE SEED_TSV
"""
import os
import re
import sys
import unittest

from selenium.common.exceptions import TimeoutException
from selenium.webdriver.common.by import By
from selenium.webdriver.support.ui import WebDriverWait

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from browser import Browser  # noqa: E402
from service import Service  # noqa: E402

SERVICE = None


def setUpModule():
    global SERVICE
    SERVICE = Service(sys.argv[1], sys.argv[2]).__enter__()


def tearDownModule():
    SERVICE.__exit__(None, None, None)


class PageTest(unittest.TestCase):
    width = 1440

    @classmethod
    def setUpClass(cls):
        cls.browser = Browser(cls.width, 900)
        cls.d = cls.browser.__enter__()

    @classmethod
    def tearDownClass(cls):
        cls.browser.__exit__(None, None, None)

    def setUp(self):
        self.d.get(SERVICE.base + "/")
        self.d.execute_script("localStorage.clear()")
        self.d.get(SERVICE.base + "/#best")

    def tearDown(self):
        # The content policy holds for everything the app does: no violation is ever logged.
        for entry in self.d.get_log("browser"):
            self.assertNotIn("Content Security Policy", entry["message"], entry)

    def wait(self, condition, timeout=20):
        return WebDriverWait(self.d, timeout).until(condition)

    def css(self, selector):
        return self.d.find_element(By.CSS_SELECTOR, selector)

    def type(self, field_id, text):
        f = self.d.find_element(By.ID, field_id)
        f.clear()
        f.send_keys(text)

    def search(self, surname, birth=""):
        self.type("best-surname", surname)
        self.type("best-birth", birth)
        self.css("#best-form button[type=submit]").click()

    def error_of(self, box_id):
        try:
            return self.wait(lambda d: d.find_element(By.ID, box_id).text or False, 10)
        except TimeoutException:
            return ""

    def no_sideways_scroll(self, where):
        overflow = self.d.execute_script(
            "return document.documentElement.scrollWidth - document.documentElement.clientWidth")
        self.assertLessEqual(overflow, 0, "%s scrolls sideways by %s px at %s px" % (where, overflow, self.width))


class ParentPath(PageTest):
    def test_search_list_report_keep_and_reload(self):
        self.css("input[name=sex][value=f]").click()
        self.search("王")
        cards = self.wait(lambda d: d.find_elements(By.CSS_SELECTOR, "#best-list .name-card"))
        self.assertGreater(len(cards), 5)
        for card in cards:
            self.assertRegex(card.find_element(By.CSS_SELECTOR, ".score").text, r"^\d+ 分$")
            self.assertIn("寓意：", card.text)
        first = cards[0].find_element(By.CSS_SELECTOR, ".name-link")
        name = first.text
        self.assertRegex(name, r"^王[\u4e00-\u9fff]{2}$")
        keep = cards[0].find_element(By.CSS_SELECTOR, "button[data-fav]")
        keep.click()
        self.assertEqual(keep.get_attribute("aria-pressed"), "true")
        self.assertEqual(self.d.find_element(By.ID, "fav-count").text, "1")

        first.click()
        title = self.wait(lambda d: d.find_element(By.ID, "report-title"))
        self.assertEqual(title.text, name)
        self.assertEqual(self.d.switch_to.active_element, title)  # a screen reader lands on the report
        report = self.d.find_element(By.ID, "report").text
        for part in ("五格与数理", "三才", "名字出处", "谐音提示", "字义："):
            self.assertIn(part, report)

        self.d.refresh()  # the report's address holds the name: it comes back, still kept
        self.wait(lambda d: d.find_element(By.ID, "report-title").text == name)
        self.assertEqual(self.css("#report button[data-fav]").get_attribute("aria-pressed"), "true")
        self.d.find_element(By.ID, "tab-favs").click()
        kept = self.wait(lambda d: [e.text for e in d.find_elements(By.CSS_SELECTOR, "#fav-list .name-link")])
        self.assertEqual(kept, [name])
        self.assertEqual(self.d.find_element(By.ID, "tab-favs").get_attribute("aria-current"), "page")

        # Removing it empties the list, here and after a reload.
        self.css("#fav-list button").click()
        self.d.refresh()
        self.wait(lambda d: d.find_elements(By.CSS_SELECTOR, "#fav-list .empty"))
        self.assertEqual(self.d.find_elements(By.CSS_SELECTOR, "#fav-list .name-link"), [])

    def test_a_birth_ranks_by_the_chart_and_shows_it(self):
        self.search("李", "2024-03-10 08:30")
        chart = self.wait(lambda d: d.find_element(By.ID, "best-chart").text or False)
        self.assertIn("八字：甲辰 丁卯 癸酉 丙辰", chart)
        self.assertIn("喜用神", chart)

    def test_bad_input_is_told(self):
        self.search("Li")
        self.assertIn("汉字", self.error_of("best-error"))
        field = self.d.find_element(By.ID, "best-surname")
        self.assertEqual(field.get_attribute("aria-invalid"), "true")
        self.assertEqual(self.d.switch_to.active_element, field)

        self.search("王", "2023-02-30 10:00")  # checked by the service: no such day
        self.wait(lambda d: "出生时间无效" in d.find_element(By.ID, "best-error").text)
        self.assertEqual(self.d.find_elements(By.CSS_SELECTOR, "#best-list .name-card"), [])

        self.search("王", "明天早上")
        self.assertIn("年-月-日", self.error_of("best-error"))

        self.d.find_element(By.ID, "tab-score").click()
        self.type("score-name", "Tom Li")
        self.css("#score-form button[type=submit]").click()
        self.assertIn("汉字", self.error_of("score-error"))
        self.type("score-name", "王浩")
        self.type("score-birth", "2024-13-01 08:00")
        self.css("#score-form button[type=submit]").click()
        self.wait(lambda d: "出生时间无效" in d.find_element(By.ID, "score-error").text)


class Widths(PageTest):
    """Every page at one width, filled the way a parent fills it."""

    def check_pages(self, sections_open):
        self.search("欧阳", "2024-03-10 23:30")
        self.wait(lambda d: d.find_elements(By.CSS_SELECTOR, "#best-list .name-card"))
        self.d.find_element(By.ID, "best-more").click()
        self.no_sideways_scroll("精选名字")
        self.css("#best-list button[data-fav]").click()
        self.css("#best-list .name-link").click()
        self.wait(lambda d: d.find_elements(By.ID, "report-title"))
        self.no_sideways_scroll("名字评分")
        opened = [s.get_attribute("open") is not None for s in self.d.find_elements(By.CSS_SELECTOR, "details.section")]
        self.assertTrue(opened)
        self.assertEqual(set(opened), {sections_open})
        self.d.find_element(By.ID, "tab-favs").click()
        self.wait(lambda d: d.find_elements(By.CSS_SELECTOR, "#fav-list .name-link"))
        self.no_sideways_scroll("我的收藏")


class Phone(Widths):
    width = 360

    def test_phone_width(self):
        self.check_pages(sections_open=False)  # folded on a phone


class Desktop(Widths):
    width = 1440

    def test_desktop_width(self):
        self.check_pages(sections_open=True)


if __name__ == "__main__":
    unittest.main(argv=[sys.argv[0], "-v"])
