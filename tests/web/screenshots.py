"""Pictures of the web app at a phone's and a desktop's width: python3 screenshots.py QUERY_SERVICE SEED DIR."""
import os
import sys
import time

from selenium.webdriver.common.by import By
from selenium.webdriver.support.ui import WebDriverWait

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from browser import Browser  # noqa: E402
from service import Service  # noqa: E402


def full_page(driver, browser, width, path):
    """The whole page in one picture (capped at 6000 px), then the first screen as NAME-screen.png."""
    height = driver.execute_script("return Math.max(document.documentElement.scrollHeight, 640)")
    browser.resize(width, min(height, 6000))
    time.sleep(0.3)
    driver.save_screenshot(path)
    browser.resize(width, 800)
    time.sleep(0.2)
    driver.save_screenshot(path.replace(".png", "-screen.png"))


def at(driver, selector):
    """Scrolls so that the element is at the top of the screen."""
    driver.execute_script("document.querySelector(arguments[0]).scrollIntoView()", selector)
    time.sleep(0.2)


def main():
    binary, seed, out = sys.argv[1], sys.argv[2], sys.argv[3]
    os.makedirs(out, exist_ok=True)
    with Service(binary, seed) as svc:
        for width in (360, 1440):
            b = Browser(width, 800)
            with b as d:
                wait = WebDriverWait(d, 20)
                d.get(svc.base + "/#best")
                d.find_element(By.ID, "best-surname").send_keys("李")
                d.find_element(By.ID, "best-birth").send_keys("2024-03-10 08:30")
                d.find_element(By.CSS_SELECTOR, "#best-form button[type=submit]").click()
                wait.until(lambda x: x.find_elements(By.CSS_SELECTOR, "#best-list .name-card"))
                d.find_element(By.CSS_SELECTOR, "#best-list .card-actions button").click()
                d.execute_script("window.scrollTo(0, 0)")
                full_page(d, b, width, os.path.join(out, "best-%d.png" % width))
                at(d, "#best-chart")
                d.save_screenshot(os.path.join(out, "best-list-%d-screen.png" % width))
                d.find_element(By.ID, "best-more").click()
                full_page(d, b, width, os.path.join(out, "best-more-%d.png" % width))
                d.find_element(By.CSS_SELECTOR, "#best-list .name-link").click()
                wait.until(lambda x: x.find_elements(By.ID, "report-title"))
                d.execute_script("window.scrollTo(0, 0)")
                full_page(d, b, width, os.path.join(out, "report-%d.png" % width))
                d.get(svc.base + "/#favs")
                wait.until(lambda x: x.find_elements(By.CSS_SELECTOR, "#fav-list li"))
                full_page(d, b, width, os.path.join(out, "favs-%d.png" % width))
                d.get(svc.base + "/#best")
                d.find_element(By.ID, "best-surname").clear()
                d.find_element(By.ID, "best-surname").send_keys("Li")
                d.find_element(By.CSS_SELECTOR, "#best-form button[type=submit]").click()
                full_page(d, b, width, os.path.join(out, "bad-input-%d.png" % width))
    print("screenshots in", out)


if __name__ == "__main__":
    main()
