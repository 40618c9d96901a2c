"""Headless Chromium through Debian's chromedriver, for the web app's tests and screenshots.

Nothing is downloaded: the driver is /usr/bin/chromedriver (package chromium-driver), the
browser /usr/bin/chromium, and every run gets a fresh profile that is removed afterwards.
"""
import shutil
import tempfile

from selenium import webdriver
from selenium.webdriver.chrome.service import Service

FLAGS = [
    "--headless",
    "--no-sandbox",  # the tests may run as root
    "--disable-gpu",
    "--disable-quic",
    "--no-first-run",
    "--disable-background-networking",
    "--disable-component-update",
    "--disable-sync",
    "--disable-dev-shm-usage",
    "--hide-scrollbars",
    "--lang=zh-CN",
]


class Browser:
    """A Chromium window of the given CSS width; use as a context manager."""

    def __init__(self, width=1440, height=900):
        self.width, self.height = width, height
        self.profile = None
        self.driver = None

    def __enter__(self):
        self.profile = tempfile.mkdtemp(prefix="nw-chromium-")
        options = webdriver.ChromeOptions()
        options.binary_location = "/usr/bin/chromium"
        for f in FLAGS:
            options.add_argument(f)
        options.add_argument("--user-data-dir=" + self.profile)
        options.add_argument("--window-size=%d,%d" % (self.width, self.height))
        options.set_capability("goog:loggingPrefs", {"browser": "ALL"})
        service = Service(executable_path="/usr/bin/chromedriver")
        self.driver = webdriver.Chrome(service=service, options=options)
        self.driver.set_page_load_timeout(30)
        self.resize(self.width, self.height)
        return self.driver

    def resize(self, width, height):
        """Makes the page's viewport exactly width x height CSS pixels."""
        d = self.driver
        d.execute_cdp_cmd("Emulation.setDeviceMetricsOverride",
                          {"width": width, "height": height, "deviceScaleFactor": 1, "mobile": width < 600})

    def __exit__(self, *exc):
        try:
            if self.driver:
                self.driver.quit()
        finally:
            if self.profile:
                shutil.rmtree(self.profile, ignore_errors=True)
        return False
