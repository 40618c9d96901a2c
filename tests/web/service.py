"""The built query-service on a free loopback port, with a poem database from the committed seed."""
import os
import socket
import subprocess
import tempfile
import time
import urllib.request


class Service:
    def __init__(self, binary, seed):
        self.binary, self.seed = binary, seed
        self.folder = None
        self.process = None
        self.base = None

    def __enter__(self):
        self.folder = tempfile.mkdtemp(prefix="nw-web-")
        db = os.path.join(self.folder, "poems.db")
        subprocess.run([self.binary, "build-db", "--from", self.seed, "--to", db], check=True,
                       stdout=subprocess.DEVNULL)
        with socket.socket() as s:  # a free port; the service binds it a moment later
            s.bind(("127.0.0.1", 0))
            port = s.getsockname()[1]
        self.log = open(os.path.join(self.folder, "service.log"), "w")
        self.process = subprocess.Popen([self.binary, "--listen", "127.0.0.1:%d" % port, "--db", db],
                                        stdout=self.log, stderr=subprocess.STDOUT)
        self.base = "http://127.0.0.1:%d" % port
        deadline = time.monotonic() + 20
        while True:
            try:
                urllib.request.urlopen(self.base + "/", timeout=2).read()
                break
            except OSError:
                if self.process.poll() is not None or time.monotonic() > deadline:
                    raise RuntimeError("query-service did not start; see " + self.log.name)
                time.sleep(0.1)
        return self

    def __exit__(self, *exc):
        if self.process:
            self.process.terminate()
            try:
                self.process.wait(timeout=10)
            except subprocess.TimeoutExpired:
                self.process.kill()
        self.log.close()
        import shutil
        shutil.rmtree(self.folder, ignore_errors=True)
        return False
