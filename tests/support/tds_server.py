"""Speaks enough of SQL Server's protocol to let a driver in. It runs no SQL, and writes down what it is sent.

usage: tds_server.py PORT PASSWORD

The fields of the last login go to the file "login". Each statement goes to requests/1/sql, requests/2/sql..., with its
parameters beside it in the files 0, 1... A few words in a statement ask for a special answer: see answer().
A connection to the database HangUpAtCommit does that.
"""

import datetime
import io
import itertools
import pathlib
import socketserver
import struct
import sys

port, password = sys.argv[1:]
numbers = itertools.count(1)

BATCH, CALL, REPLY, ATTENTION, LOGIN, PRELOGIN = 1, 3, 4, 6, 16, 18
MORE, FAILED, COUNTED, CANCELLED = 1, 2, 16, 32
COLLATION = b"\x15\x04\xd0\x00\x00"
UNLIMITED = b"\xff\xff"


def wide(text):
    return text.encode("utf-16-le")


def short_text(text):
    return bytes([len(text)]) + wide(text)


def token(code, body):
    return struct.pack("<BH", code, len(body)) + body


def done(status=0, rows=0):
    return struct.pack("<BHHQ", 0xFD, status, 0, rows)


def error(number, text):
    body = struct.pack("<IBBH", number, 1, 14, len(text)) + wide(text) + short_text("test") + bytes(5)
    return token(0xAA, body) + done(FAILED)


def chunked(data):
    return struct.pack("<QI", len(data), len(data)) + data + bytes(4)


def every_type():
    """A row with a value of each type, and a row of NULLs."""
    days = datetime.date(2026, 12, 15).toordinal() - 1
    days_since_1900 = (datetime.date(2026, 12, 15) - datetime.date(1900, 1, 1)).days
    columns = [  # name, type, value, NULL
        ("Bit", b"\x68\x01", b"\x01\x01", b"\x00"),
        ("Int", b"\x26\x04", b"\x04" + struct.pack("<i", -7), b"\x00"),
        ("Ilość", b"\x6a\x09\x12\x04", b"\x09\x01" + struct.pack("<Q", 12_3450), b"\x00"),
        ("Date", b"\x28", b"\x03" + days.to_bytes(3, "little"), b"\x00"),
        ("DateTime", b"\x6f\x08", b"\x08" + struct.pack("<iI", days_since_1900, 300 * 3600), b"\x00"),
        ("Char", b"\xaf\x06\x00" + COLLATION, b"\x06\x00" + "Łódź  ".encode("cp1250"), UNLIMITED),
        ("Text", b"\xe7" + UNLIMITED + COLLATION, chunked(wide("ż🍾" * 10_000)), b"\xff" * 8),
        ("Bytes", b"\xa5" + UNLIMITED, chunked(b"\x00\xff" * 10_000), b"\xff" * 8),
    ]
    layout = b"".join(struct.pack("<IH", 0, 1) + kind + short_text(name) for name, kind, _, _ in columns)
    rows = b"".join(b"\xd1" + b"".join(column[which] for column in columns) for which in (2, 3))
    return struct.pack("<BH", 0x81, len(columns)) + layout + rows + done(COUNTED, 2)


def answer(sql):
    if "EveryType" in sql:
        return every_type()
    if "Trigger" in sql:
        return done(MORE | COUNTED, 1) + error(50000, "Wyzwalacz odmówił")
    return None if "Stall" in sql else done()


def number(stream, size, signed=False):
    return int.from_bytes(stream.read(size), "little", signed=signed)


def read_long(stream, kind):
    """The bytes of a text or a binary value."""
    old = kind in (0x63, 0x22)
    limit = stream.read(4 if old else 2)
    stream.read(len(COLLATION) if kind in (0x63, 0xE7) else 0)
    size = number(stream, 4 if old else 8 if limit == UNLIMITED else 2, signed=True)
    if size == -1:
        return None
    if limit != UNLIMITED:
        return stream.read(size)
    return b"".join(iter(lambda: stream.read(number(stream, 4)), b""))


def read_parameter(stream):
    """As "kind:content"."""
    stream.read(2 * number(stream, 1) + 1)
    kind = number(stream, 1)
    if kind in (0x63, 0xE7):
        data = read_long(stream, kind)
        return b"NULL" if data is None else b"text:" + data.decode("utf-16-le").encode()
    if kind in (0x22, 0xA5):
        data = read_long(stream, kind)
        return b"NULL" if data is None else b"binary:" + data
    stream.read(0 if kind == 0x28 else 1)
    data = stream.read(number(stream, 1))
    if kind == 0x28:
        return f"date:{datetime.date.fromordinal(int.from_bytes(data, 'little') + 1)}".encode()
    return f"number:{struct.unpack({0x26: '<q', 0x6D: '<d'}[kind], data)[0]}".encode()


def record(sql, values=()):
    folder = pathlib.Path("requests", str(next(numbers)))
    folder.mkdir(parents=True)
    for name, content in [*enumerate(values), ("sql", sql.encode())]:
        (folder / str(name)).write_bytes(content)
    return answer(sql)


def log_in(message):
    def field(at):
        begin, length = struct.unpack_from("<HH", message, at)
        return message[begin : begin + 2 * length]

    fields = {name: field(at) for name, at in [("host", 36), ("user", 40), ("password", 44), ("database", 68)]}
    fields["password"] = bytes(((byte ^ 0xA5) * 0x101 >> 4) & 0xFF for byte in fields["password"])
    fields = {name: value.decode("utf-16-le") for name, value in fields.items()}
    pathlib.Path("login").write_bytes("".join(f"{name}={value}\n" for name, value in fields.items()).encode())
    if fields["password"] != password:
        return error(18456, f"Login failed for user '{fields['user']}'.")
    accepted = b"\x01\x74\x00\x00\x04" + short_text("Microsoft SQL Server") + b"\x0f\x00\x00\x00"
    return token(0xE3, b"\x07\x05" + COLLATION + b"\x00") + token(0xAD, accepted) + done()


def respond(kind, message):
    if kind == PRELOGIN:  # a version, and "encryption not supported"
        return struct.pack(">BHHBHHB", 0, 11, 6, 1, 17, 1, 0xFF) + b"\x0f\x00\x00\x00\x00\x00\x02"
    if kind == LOGIN:
        return log_in(message)
    if kind == ATTENTION:
        return done(CANCELLED)

    stream = io.BytesIO(message)
    stream.seek(number(stream, 4))
    if kind == BATCH:
        return record(stream.read().decode("utf-16-le"))
    assert kind == CALL and stream.read(6)[:4] == b"\xff\xff\x0a\x00", "only sp_executesql is known"
    sql, _declarations, *values = iter(lambda: stream.tell() < len(message) and read_parameter(stream), False)
    return record(sql.decode().removeprefix("text:"), values)


class Session(socketserver.StreamRequestHandler):
    def handle(self):
        message = bytearray()
        fragile = False
        while header := self.rfile.read(8):
            kind, status, length = struct.unpack_from(">BBH", header)
            message += self.rfile.read(length - 8)
            if status & 1:
                fragile = fragile or wide("HangUpAtCommit") in message
                if fragile and wide("COMMIT") in message:
                    return
                self.send(respond(kind, bytes(message)) or b"")
                message.clear()

    def send(self, reply):
        for at in range(0, len(reply), 4000):
            piece = reply[at : at + 4000]
            self.wfile.write(struct.pack(">BBH4x", REPLY, at + 4000 >= len(reply), len(piece) + 8) + piece)


socketserver.ThreadingTCPServer.allow_reuse_address = True
socketserver.ThreadingTCPServer(("127.0.0.1", int(port)), Session).serve_forever()
