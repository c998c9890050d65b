#!/usr/bin/python3
"""A real SMTP server for the mail tests, on a loopback port of the test's own.

Every message it accepts is written to the output folder twice: the raw bytes
as NNNN.eml and, as NNNN.json, what the envelope and Python's own MIME parser
say about it (sender, recipients, whether the session was encrypted and who
logged in, the headers, and every leaf part with its bytes in base64).

Modes:
  --cert/--key   offer STARTTLS with this certificate
  --user/--password
                 offer AUTH (PLAIN and LOGIN, only after STARTTLS when a
                 certificate is given) and refuse mail without it
  --refuse ADDR  answer RCPT TO:<ADDR> with a permanent failure (repeatable)
Without --cert and --user the server is a plain one that offers neither.

Prints "READY <port>" on stdout once it accepts connections, and runs until
its standard input closes or it is terminated.
"""

import argparse
import base64
import email
import email.policy
import json
import os
import signal
import ssl
import sys
import threading

from aiosmtpd.controller import Controller
from aiosmtpd.smtp import AuthResult


class Recorder:
    def __init__(self, folder, refused):
        self.folder = folder
        self.refused = {a.lower() for a in refused}
        self.count = 0
        self.lock = threading.Lock()

    async def handle_RCPT(self, server, session, envelope, address, rcpt_options):
        if address.lower() in self.refused:
            return "550 5.1.1 <%s>: Recipient address rejected: User unknown" % address
        envelope.rcpt_tos.append(address)
        return "250 OK"

    async def handle_DATA(self, server, session, envelope):
        raw = envelope.original_content or envelope.content
        message = email.message_from_bytes(raw, policy=email.policy.default)
        parts = []
        for part in message.walk():
            if part.is_multipart():
                continue
            data = part.get_payload(decode=True) or b""
            parts.append({
                "content_type": part.get_content_type(),
                "charset": part.get_content_charset(),
                "filename": part.get_filename(),
                "disposition": part.get_content_disposition(),
                "transfer_encoding": part.get("Content-Transfer-Encoding"),
                "data": base64.b64encode(data).decode("ascii"),
            })
        summary = {
            "mail_from": envelope.mail_from,
            "rcpt_tos": envelope.rcpt_tos,
            "tls": session.ssl is not None,
            "login": session.auth_data.decode("utf-8") if isinstance(session.auth_data, bytes)
                     else session.auth_data,
            "headers": [[k, str(v)] for k, v in message.items()],
            "subject": str(message.get("Subject", "")),
            "content_type": message.get_content_type(),
            "parts": parts,
        }
        with self.lock:
            self.count += 1
            stem = os.path.join(self.folder, "%04d" % self.count)
        with open(stem + ".eml", "wb") as f:
            f.write(raw)
        # The summary is written last and renamed into place, so a reader
        # never sees half of it.
        with open(stem + ".json.part", "w", encoding="utf-8") as f:
            json.dump(summary, f, ensure_ascii=False, indent=1)
        os.replace(stem + ".json.part", stem + ".json")
        return "250 Message accepted for delivery"


def authenticator_for(user, password):
    def authenticate(server, session, envelope, mechanism, auth_data):
        login = auth_data.login.decode("utf-8", "replace")
        secret = auth_data.password.decode("utf-8", "replace")
        if login == user and secret == password:
            return AuthResult(success=True, auth_data=login)
        return AuthResult(success=False, handled=False)
    return authenticate


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--port", type=int, required=True)
    parser.add_argument("--out", required=True)
    parser.add_argument("--cert")
    parser.add_argument("--key")
    parser.add_argument("--user")
    parser.add_argument("--password", default="")
    parser.add_argument("--refuse", action="append", default=[])
    args = parser.parse_args()

    kwargs = {}
    if args.cert:
        context = ssl.create_default_context(ssl.Purpose.CLIENT_AUTH)
        context.load_cert_chain(args.cert, args.key)
        kwargs["tls_context"] = context
    if args.user:
        kwargs["authenticator"] = authenticator_for(args.user, args.password)
        kwargs["auth_required"] = True
        kwargs["auth_require_tls"] = bool(args.cert)

    controller = Controller(Recorder(args.out, args.refuse), hostname="127.0.0.1",
                            port=args.port, server_hostname="mail.test", **kwargs)
    controller.start()
    print("READY %d" % args.port, flush=True)

    stop = threading.Event()
    signal.signal(signal.SIGTERM, lambda *_: stop.set())
    threading.Thread(target=lambda: (sys.stdin.read(), stop.set()), daemon=True).start()
    stop.wait()
    controller.stop()


if __name__ == "__main__":
    main()
