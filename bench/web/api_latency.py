"""Latency of the query service's JSON API and the web app's first-load weight, on loopback.

    python3 bench/web/api_latency.py QUERY_SERVICE SEED_TSV [--rounds N] [--cpu C] [--db FILE]

Starts QUERY_SERVICE with one worker, pinned to one core (`taskset -c C`, default 0), on a free
127.0.0.1 port (poem database: --db FILE, else one built from SEED_TSV), then asks one request at a
time over one keep-alive connection (the client pinned elsewhere when there is a second core):
/api/score and /api/report (with a birth) for N different names each, /api/best for N/10 queries.
Prints p50, p99 and max in milliseconds per route, then the bytes of /, app.css and app.js.
"""
import argparse
import http.client
import os
import random
import socket
import subprocess
import sys
import tempfile
import time
import urllib.parse

SURNAMES = "王李张刘陈杨黄赵吴周徐孙马朱胡郭何高林罗郑梁谢宋唐许韩冯邓曹彭曾肖田董袁潘于蒋蔡余杜叶程苏魏吕丁任沈姚卢姜崔钟谭陆汪范金石廖贾夏韦付方白邹孟熊秦邱江尹薛闫段雷侯龙史陶黎贺顾毛郝龚邵万钱严覃武戴莫孔向汤"
GIVEN = "浩宇轩然子涵欣怡梓萱一诺思远若曦嘉懿俊杰雨桐明哲佳琪沐辰安然心怡博文晨阳语嫣书瑶天佑"


def percentile(values, p):
    s = sorted(values)
    return s[min(len(s) - 1, int(round(p / 100.0 * (len(s) - 1))))]


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("binary")
    ap.add_argument("seed")
    ap.add_argument("--rounds", type=int, default=2000)
    ap.add_argument("--cpu", type=int, default=0)
    ap.add_argument("--db")
    a = ap.parse_args()
    rnd = random.Random(7)
    folder = tempfile.mkdtemp(prefix="nw-bench-web-")
    db = a.db
    if not db:
        db = os.path.join(folder, "poems.db")
        subprocess.run([a.binary, "build-db", "--from", a.seed, "--to", db], check=True, stdout=subprocess.DEVNULL)
    with socket.socket() as s:
        s.bind(("127.0.0.1", 0))
        port = s.getsockname()[1]
    log = open(os.path.join(folder, "service.log"), "w")
    service = subprocess.Popen(["taskset", "-c", str(a.cpu), a.binary, "--listen", "127.0.0.1:%d" % port,
                                "--db", db, "--workers", "1", "--idle-seconds", "30"], stdout=log, stderr=log)
    if os.cpu_count() and os.cpu_count() > 1:
        os.sched_setaffinity(0, {c for c in range(os.cpu_count()) if c != a.cpu})
    try:
        conn = None
        for _ in range(100):
            try:
                conn = http.client.HTTPConnection("127.0.0.1", port, timeout=10)
                conn.request("GET", "/")
                conn.getresponse().read()
                break
            except OSError:
                time.sleep(0.1)

        def get(path, params=None):
            url = path + ("?" + urllib.parse.urlencode(params) if params else "")
            t = time.perf_counter()
            conn.request("GET", url)
            r = conn.getresponse()
            body = r.read()
            ms = (time.perf_counter() - t) * 1000
            if r.status != 200:
                raise RuntimeError("%s -> %d %s" % (url, r.status, body[:200]))
            return ms, body

        def name():
            return rnd.choice(SURNAMES) + "".join(rnd.choice(GIVEN) for _ in range(rnd.choice((1, 2))))

        def birth():
            return "%04d-%02d-%02dT%02d:%02d" % (rnd.randint(1950, 2040), rnd.randint(1, 12), rnd.randint(1, 28),
                                                 rnd.randint(0, 23), rnd.randint(0, 59))

        routes = {
            "score": lambda: get("/api/score", {"name": name()}),
            "report": lambda: get("/api/report", {"name": name(), "birth": birth()}),
            "best": lambda: get("/api/best", {"surname": rnd.choice(SURNAMES), "sex": rnd.choice("mf"),
                                              **({"birth": birth()} if rnd.random() < 0.5 else {})}),
        }
        print("query-service on one core (cpu %d), one worker; one request at a time over one connection" % a.cpu)
        for route, ask in routes.items():
            n = a.rounds if route != "best" else max(20, a.rounds // 10)
            for _ in range(5):
                ask()  # warm up
            times = [ask()[0] for _ in range(n)]
            print("%-7s n=%5d  p50 %7.2f ms  p99 %7.2f ms  max %7.2f ms" %
                  (route, n, percentile(times, 50), percentile(times, 99), max(times)))
        sizes = {}
        _, page = get("/")
        sizes["/"] = len(page)
        for link in ("app.css", "app.js"):
            at = page.decode().find(link + "?v=")
            path = "/" + page.decode()[at:page.decode().find('"', at)]
            sizes[path] = len(get(path)[1])
        print("first load: " + ", ".join("%s %d B" % kv for kv in sizes.items()) +
              "; total %.1f KB (no compression, no other requests)" % (sum(sizes.values()) / 1024))
    finally:
        service.terminate()
        service.wait(timeout=10)
        log.close()


if __name__ == "__main__":
    sys.exit(main())
