#!/usr/bin/env python3
"""Serves the sample promotion settings and pictures over HTTPS on this
machine, for trying the game's remote configuration by hand:

    tools/promo-server/serve.py [--port 8443] [--state FOLDER]

On first use it makes a self-signed certificate for localhost and 127.0.0.1
(with openssl) in the state folder (default build/promo-server/), and keeps
it. The documents come from documents/ beside this script, the pictures are
drawn by make_pictures.py; both are laid out under the state folder's www/
at every start. It prints the options to give the game. Listens on
127.0.0.1 only; Ctrl-C stops it.
"""

import argparse
import functools
import http.server
import shutil
import ssl
import subprocess
import sys
from pathlib import Path

HERE = Path(__file__).resolve().parent
REPO = HERE.parent.parent
# The host the sample documents name in their links.
DOCUMENT_HOST = "https://localhost:8443/"


def make_certificate(state):
    certificate = state / "localhost.crt"
    key = state / "localhost.key"
    if certificate.exists() and key.exists():
        return certificate, key
    state.mkdir(parents=True, exist_ok=True)
    subprocess.run(
        ["openssl", "req", "-x509", "-newkey", "ec", "-pkeyopt", "ec_paramgen_curve:prime256v1",
         "-nodes", "-days", "825", "-subj", "/CN=localhost",
         "-addext", "subjectAltName=DNS:localhost,IP:127.0.0.1",
         "-keyout", str(key), "-out", str(certificate)],
        check=True, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    key.chmod(0o600)
    return certificate, key


def lay_out_site(state, host):
    """The documents (their links pointed at this server) and the pictures."""
    www = state / "www"
    if www.exists():
        shutil.rmtree(www)
    shutil.copytree(HERE / "documents", www)
    for document in www.rglob("*.xml"):
        document.write_text(document.read_text(encoding="utf-8").replace(DOCUMENT_HOST, host),
                            encoding="utf-8")
    subprocess.run([sys.executable, str(HERE / "make_pictures.py"), str(www / "pictures")],
                   check=True)
    return www


class QuietHandler(http.server.SimpleHTTPRequestHandler):
    def log_message(self, format, *args):
        sys.stderr.write("%s %s\n" % (self.command, format % args))


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--port", type=int, default=8443)
    parser.add_argument("--state", type=Path, default=REPO / "build" / "promo-server")
    options = parser.parse_args()
    state = options.state.resolve()
    host = "https://localhost:%d/" % options.port

    certificate, key = make_certificate(state)
    www = lay_out_site(state, host)

    context = ssl.SSLContext(ssl.PROTOCOL_TLS_SERVER)
    context.minimum_version = ssl.TLSVersion.TLSv1_2
    context.load_cert_chain(certificate, key)
    handler = functools.partial(QuietHandler, directory=str(www))
    server = http.server.ThreadingHTTPServer(("127.0.0.1", options.port), handler)
    server.socket = context.wrap_socket(server.socket, server_side=True)

    print("Promotion server on %s (documents under %sads2018/)" % (host, host))
    print("Play with:  build/release/app/coaster --config-host %s --ca-file %s"
          % (host, certificate))
    print("Check with: curl --cacert %s %sads2018/allcomman.xml" % (certificate, host),
          flush=True)
    try:
        server.serve_forever()
    except KeyboardInterrupt:
        pass
    finally:
        server.server_close()


if __name__ == "__main__":
    main()
