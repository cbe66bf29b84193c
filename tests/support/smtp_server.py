"""An SMTP server that reads each mail with Python's parser, and leaves what it found as files in mail/1, mail/2...

usage: smtp_server.py PORT PASSWORD [PLAIN] [LOGIN] [TLS]

It refuses the recipient nobody@ and a subject with "Refuse" in it.
"""

import asyncio
import email
import email.policy
import itertools
import pathlib
import ssl
import sys

from aiosmtpd.smtp import SMTP, AuthResult

port, password, *offers = sys.argv[1:]
numbers = itertools.count(1)


def addresses(field):
    return "".join(f"{each.display_name}|{each.addr_spec}\n" for each in field.addresses) if field else ""


def defects(message):
    for part in message.walk():
        yield from part.defects
        for field in part.values():
            yield from field.defects


def describe(session, envelope, message):
    body = message.get_body()
    attachments = [part for part in message.iter_attachments() if part.get_filename()]
    return {
        "login": (session.auth_data or "") + (" TLS" if session.ssl else ""),
        "envelope": "\n".join([envelope.mail_from, *envelope.rcpt_tos]),
        "raw": envelope.original_content,
        "fields": "\n".join(message.keys()),
        "defects": "\n".join(map(repr, defects(message))),
        "from": addresses(message["From"]),
        "to": addresses(message["To"]),
        "subject": message.get("Subject", ""),
        "text": body.get_content() if body else "",
        "names": "\n".join(part.get_filename() for part in attachments),
        **{f"file{index}": part.get_payload(decode=True) for index, part in enumerate(attachments)},
    }


class Handler:
    async def handle_RCPT(self, server, session, envelope, address, options):
        if address.startswith("nobody@"):
            return "550 5.1.1 No such user"
        envelope.rcpt_tos.append(address)
        return "250 OK"

    async def handle_DATA(self, server, session, envelope):
        message = email.message_from_bytes(envelope.original_content, policy=email.policy.default)
        if "Refuse" in message.get("Subject", ""):
            return "554 5.7.1 Looks like spam"
        folder = pathlib.Path("mail", str(next(numbers)))
        folder.mkdir(parents=True)
        for name, value in describe(session, envelope, message).items():
            (folder / name).write_bytes(value if isinstance(value, bytes) else value.encode())
        return "250 OK"


def authenticate(server, session, envelope, mechanism, login):
    return AuthResult(success=login.password.decode() == password, handled=False, auth_data=login.login.decode())


async def serve():
    tls = None
    if "TLS" in offers:
        tls = ssl.create_default_context(ssl.Purpose.CLIENT_AUTH)
        tls.load_cert_chain("certificate.pem", "key.pem")

    def session():
        return SMTP(Handler(), hostname="localhost", data_size_limit=None, tls_context=tls, auth_require_tls=bool(tls),
                    authenticator=authenticate, auth_exclude_mechanism={"PLAIN", "LOGIN"} - set(offers))

    server = await asyncio.get_running_loop().create_server(session, "127.0.0.1", int(port))
    await server.serve_forever()


asyncio.run(serve())
