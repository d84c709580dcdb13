"""The phones' half of scripts/loadtest.sh: many phones on one check-in link.

  loadtest_phones.py PORT TOKEN [--phones 200] [--slow 50] [--seconds 60]

Each phone has a loopback address of its own (127.0.0.2, 127.0.0.3, ...),
so that the server counts it as a client of its own, and one kept-alive
HTTP/1.1 connection. It opens the page, reads the team's names, checks one
of them in (phone i takes name i; with more phones than names the later
ones are told the name is checked in already, 409, an answer like any
other), then asks for that name's court every 2 seconds until the time is
up. The starts are spread over the first 2 seconds.

Beside them, slow clients (each from a loopback address of its own after
the phones') do what a careless or hostile one would, over and over until
the time is up, taking turns by kind: a header a byte a second that never
ends (the server is to close it within 10 s), a 2 MB body 1000 bytes every
0.1 s (413 once past 16 KiB), an upload of 8 KiB that is left halfway, by
a reset or a close (its address is never refused), and a connection left
idle after its answer (closed within 30 s). A slow client's error is the
server doing otherwise, with 3 s to spare.

An error is a connection that fails, an answer that does not come within
5 seconds, or a status other than 200 or 409. Every request's time from
sending to the whole answer is kept. The last line printed is one JSON
object; what went wrong, if anything, goes to stderr.
"""
import argparse
import asyncio
import collections
import json
import socket
import struct
import sys
import time
import urllib.parse

HOST = "127.0.0.1"
TIMEOUT = 5.0
POLL_SECONDS = 2.0
SPREAD_SECONDS = 2.0
ANSWERED = (200, 409)


class HttpError(Exception):
    pass


class Connection:
    """One phone's kept-alive connection, from its own source address."""

    opened = 0  # connections made, by every phone

    def __init__(self, port, source):
        self.port = port
        self.source = source
        self.reader = None
        self.writer = None

    async def open(self):
        self.reader, self.writer = await asyncio.open_connection(HOST, self.port, local_addr=(self.source, 0))
        Connection.opened += 1

    def close(self):
        if self.writer is not None:
            self.writer.close()
        self.reader = self.writer = None

    async def request(self, method, path, body=None):
        """Sends one request and reads its answer: (status, body)."""
        if self.writer is None or self.reader.at_eof():
            # The server may end a kept-alive connection between requests;
            # a browser opens a new one without telling anybody.
            self.close()
            await self.open()
        head = f"{method} {path} HTTP/1.1\r\nHost: {HOST}:{self.port}\r\nConnection: keep-alive\r\n"
        if body is not None:
            head += f"Content-Type: application/json\r\nContent-Length: {len(body)}\r\n"
        self.writer.write(head.encode("ascii") + b"\r\n" + (body or b""))
        await self.writer.drain()
        status_line = await self.reader.readline()
        parts = status_line.split()
        if len(parts) < 2 or not parts[0].startswith(b"HTTP/"):
            raise HttpError(f"no status line: {status_line[:60]!r}")
        status = int(parts[1])
        headers = {}
        while True:
            line = await self.reader.readline()
            if not line:
                raise HttpError("connection ended in the headers")
            if line in (b"\r\n", b"\n"):
                break
            key, _, value = line.decode("latin-1").partition(":")
            headers[key.strip().lower()] = value.strip()
        if headers.get("transfer-encoding", "").lower() == "chunked":
            data = b""
            while True:
                size = int((await self.reader.readline()).split(b";")[0], 16)
                chunk = await self.reader.readexactly(size + 2)
                if size == 0:
                    break
                data += chunk[:-2]
        elif "content-length" in headers:
            data = await self.reader.readexactly(int(headers["content-length"]))
        else:
            data = await self.reader.read()
        if headers.get("connection", "").lower() == "close" or parts[0] == b"HTTP/1.0":
            self.close()
        return status, data


class Tally:
    def __init__(self):
        self.latencies = []  # seconds
        self.errors = collections.Counter()  # kind -> count
        self.statuses = collections.Counter()  # (route, status) -> count
        self.first_errors = []

    def error(self, route, kind, detail=""):
        self.errors[kind] += 1
        if len(self.first_errors) < 10:
            self.first_errors.append(f"{route}: {kind} {detail}".strip())


async def call(conn, tally, route, method, path, body=None):
    """One request, counted; the answer's body, or None after an error."""
    started = time.perf_counter()
    try:
        status, data = await asyncio.wait_for(conn.request(method, path, body), TIMEOUT)
    except asyncio.TimeoutError:
        conn.close()
        tally.error(route, "timeout")
        return None
    except (OSError, HttpError, asyncio.IncompleteReadError, ValueError) as failure:
        conn.close()
        tally.error(route, "connection", repr(failure))
        return None
    tally.latencies.append(time.perf_counter() - started)
    tally.statuses[(route, status)] += 1
    if status not in ANSWERED:
        tally.error(route, f"status {status}", data[:80].decode("utf-8", "replace"))
        return None
    return data


def source_address(index):
    """127.0.0.2 for the first phone, then on through the loopback network."""
    n = index + 2
    return f"127.0.{n >> 8}.{n & 255}"


async def phone(index, args, start_at, end_at, tally):
    loop = asyncio.get_running_loop()
    await asyncio.sleep(max(0.0, start_at - loop.time()))
    conn = Connection(args.port, source_address(index))
    base = f"/{args.token}/"
    try:
        await call(conn, tally, "page", "GET", base)
        listing = await call(conn, tally, "spillere", "GET", base + "spillere")
        names = []
        if listing is not None:
            names = [p["navn"] for p in json.loads(listing)["spillere"]]
        if not names:
            return
        name = names[index % len(names)]
        body = json.dumps({"navn": name}).encode("utf-8")
        await call(conn, tally, "tjekind", "POST", base + "tjekind", body)
        court = base + "bane?navn=" + urllib.parse.quote(name, safe="")
        began = loop.time()
        k = 1
        while True:
            due = began + k * POLL_SECONDS
            if due >= end_at:
                break
            await asyncio.sleep(max(0.0, due - loop.time()))
            await call(conn, tally, "bane", "GET", court)
            k += 1
    finally:
        conn.close()


REQUEST_LIMIT_S = 10.0
IDLE_LIMIT_S = 30.0
SPARE_S = 3.0
SLOW_KINDS = ("header", "body", "abandon", "idle")


class SlowTally:
    def __init__(self):
        self.rounds = collections.Counter()  # kind -> rounds that went as they should
        self.errors = collections.Counter()  # what went otherwise -> count
        self.first_errors = []

    def error(self, kind, what):
        self.errors[f"{kind}: {what}"] += 1
        if len(self.first_errors) < 10:
            self.first_errors.append(f"slow {kind}: {what}")


async def until_closed(reader, got):
    """Reads until the server closes; what came is kept in `got` even when
    the end is a reset."""
    try:
        while True:
            data = await reader.read(4096)
            if not data:
                return
            got.extend(data)
    except OSError:
        return


async def slow_round(kind, port, token, source, end_at, tally):
    loop = asyncio.get_running_loop()
    reader, writer = await asyncio.open_connection(HOST, port, local_addr=(source, 0))
    opened = loop.time()
    got = bytearray()
    closed = asyncio.ensure_future(until_closed(reader, got))
    try:
        if kind == "header":
            writer.write(f"GET /{token}/spillere HTTP/1.1\r\nHost: {HOST}\r\nX-Slow: ".encode("ascii"))
            while not closed.done() and loop.time() - opened < REQUEST_LIMIT_S + SPARE_S:
                writer.write(b"x")
                await asyncio.wait([closed], timeout=1.0)
            if not closed.done():
                tally.error(kind, "still open after 13 s")
            elif got:
                tally.error(kind, f"answered {bytes(got[:20])!r}")
            else:
                tally.rounds[kind] += 1
        elif kind == "body":
            writer.write(
                f"POST /{token}/tjekind HTTP/1.1\r\nHost: {HOST}\r\nContent-Type: application/json\r\n"
                f"Content-Length: 2000000\r\n\r\n".encode("ascii")
            )
            sent = 0
            while not got and not closed.done() and sent < 2_000_000 and loop.time() - opened < REQUEST_LIMIT_S:
                writer.write(b"x" * 1000)
                sent += 1000
                await asyncio.wait([closed], timeout=0.1)
            await asyncio.wait([closed], timeout=SPARE_S)
            head = bytes(got).split(b"\r\n\r\n")[0].lower()
            if not head.startswith(b"http/1.1 413"):
                tally.error(kind, f"no 413 after {sent} bytes: {bytes(got[:20])!r}")
            elif b"content-security-policy:" not in head:
                tally.error(kind, "413 without the security headers")
            # The answer is due at the piece that passes 16 KiB; a busy
            # program may answer a few pieces later, but long before 2 MB.
            elif sent > 32_000:
                tally.error(kind, f"413 only after {sent} bytes")
            elif not closed.done():
                tally.error(kind, "still open after its 413")
            else:
                tally.rounds[kind] += 1
        elif kind == "abandon":
            writer.write(
                f"POST /{token}/tjekind HTTP/1.1\r\nHost: {HOST}\r\nContent-Type: application/json\r\n"
                f"Content-Length: 100000\r\n\r\n".encode("ascii")
            )
            for _ in range(8):
                writer.write(b"x" * 1024)
                await asyncio.sleep(0.05)
                if closed.done():
                    break
            if closed.done():
                tally.error(kind, "closed before it went away")
            else:
                tally.rounds[kind] += 1
            if tally.rounds[kind] % 2:
                # Gone with a reset, as a phone that loses the network.
                writer.get_extra_info("socket").setsockopt(
                    socket.SOL_SOCKET, socket.SO_LINGER, struct.pack("ii", 1, 0)
                )
        else:  # idle
            writer.write(f"GET /{token}/spillere HTTP/1.1\r\nHost: {HOST}\r\n\r\n".encode("ascii"))
            answered = None
            while not closed.done() and loop.time() - opened < REQUEST_LIMIT_S + IDLE_LIMIT_S + SPARE_S:
                await asyncio.wait([closed], timeout=0.5)
                if answered is None and b"\r\n\r\n" in got:
                    answered = loop.time()
            if answered is None:
                tally.error(kind, f"no answer: {bytes(got[:20])!r}")
            elif not closed.done() or loop.time() - answered > IDLE_LIMIT_S + SPARE_S:
                tally.error(kind, "idle longer than 33 s")
            else:
                tally.rounds[kind] += 1
    finally:
        closed.cancel()
        writer.close()


async def slow_client(index, kind, args, start_at, end_at, tally):
    """One slow client: its kind again and again until the time is up."""
    loop = asyncio.get_running_loop()
    await asyncio.sleep(max(0.0, start_at - loop.time()))
    source = source_address(index)
    # A round that cannot end before the phones do is not begun.
    longest = {"header": 14, "body": 6, "abandon": 1, "idle": 45}[kind]
    while loop.time() + longest < end_at:
        try:
            await slow_round(kind, args.port, args.token, source, end_at, tally)
        except OSError as failure:
            tally.error(kind, f"connection: {failure!r}")
            await asyncio.sleep(1.0)


def percentile(values, p):
    """Nearest rank."""
    if not values:
        return 0.0
    ordered = sorted(values)
    rank = max(1, min(len(ordered), -(-len(ordered) * p // 100)))
    return ordered[int(rank) - 1]


async def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("port", type=int)
    parser.add_argument("token")
    parser.add_argument("--phones", type=int, default=200)
    parser.add_argument("--slow", type=int, default=50)
    parser.add_argument("--seconds", type=float, default=60.0)
    args = parser.parse_args()
    loop = asyncio.get_running_loop()
    tally = Tally()
    slow = SlowTally()
    t0 = loop.time() + 0.1
    end_at = t0 + args.seconds
    await asyncio.gather(
        *(phone(i, args, t0 + SPREAD_SECONDS * i / args.phones, end_at, tally) for i in range(args.phones)),
        *(
            slow_client(args.phones + k, SLOW_KINDS[k % len(SLOW_KINDS)], args,
                        t0 + SPREAD_SECONDS * k / max(1, args.slow), end_at, slow)
            for k in range(args.slow)
        ),
    )
    for line in tally.first_errors + slow.first_errors:
        print(line, file=sys.stderr)
    print(f"slow clients' rounds as they should go: {json.dumps(dict(slow.rounds))}", file=sys.stderr)
    routes = collections.defaultdict(dict)
    for (route, status), n in sorted(tally.statuses.items()):
        routes[route][str(status)] = n
    print(f"answers: {json.dumps(routes)}; {Connection.opened} connections opened", file=sys.stderr)
    ms = [s * 1000 for s in tally.latencies]
    print(
        json.dumps(
            {
                "phones": args.phones,
                "requests": len(ms) + sum(tally.errors[k] for k in ("timeout", "connection")),
                "errors": sum(tally.errors.values()),
                "p50_ms": round(percentile(ms, 50), 2),
                "p99_ms": round(percentile(ms, 99), 2),
                "max_ms": round(max(ms, default=0.0), 2),
                "error_kinds": dict(tally.errors),
                "slow_clients": args.slow,
                "slow_rounds": sum(slow.rounds.values()),
                "slow_errors": sum(slow.errors.values()),
                "slow_error_kinds": dict(slow.errors),
            }
        )
    )


if __name__ == "__main__":
    asyncio.run(main())
