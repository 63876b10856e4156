#!/usr/bin/env python3
"""Known answers of the matchmaking validation, written from the protocol's description
and sharing nothing with the engine's code: the key schedule, the stream step whose index
mixes in each data byte, and the six-bit text. Prints one vector a line:

    state <key> <256 permutation bytes in hex> <x> <y>
    cipher <key> <challenge hex> <ciphered hex>
    validate <key> <challenge hex> <eight characters>
    six <three bytes hex> <four values>
"""
import sys

ALPHABET = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/"


def key_schedule(key):
    s = list(range(256))
    j = 0
    for i in range(256):
        j = (j + key[i % len(key)] + s[i]) % 256
        s[i], s[j] = s[j], s[i]
    return s, 0, 0


def cipher(data, s, x, y):
    out = []
    for d in data:
        x = (x + d + 1) % 256
        y = (y + s[x]) % 256
        s[x], s[y] = s[y], s[x]
        out.append(d ^ s[(s[x] + s[y]) % 256])
    return out, x, y


def six_bits(b):
    return [b[0] >> 2, ((b[0] << 4) & 0x3F) | (b[1] >> 4), ((b[1] << 2) & 0x3F) | (b[2] >> 6), b[2] & 0x3F]


def validate(key, challenge):
    s, x, y = key_schedule(key)
    data, _, _ = cipher(challenge, s, x, y)
    return "".join(ALPHABET[v] for v in six_bits(data[0:3]) + six_bits(data[3:6]))


def main():
    keys = [b"tK3yq9", b"ab", b"Z"]
    challenges = [b"ABCDEF", b"\x00\x00\x00\x00\x00\x00", b"\xff\xfe\xfd\x80\x7f\x01", b"xyz\x00\x00\x00"]
    lines = []
    for key in keys:
        s, x, y = key_schedule(key)
        lines.append("state %s %s %d %d" % (key.decode(), bytes(s).hex(), x, y))
        for challenge in challenges:
            s, x, y = key_schedule(key)
            data, x2, y2 = cipher(challenge, s, x, y)
            lines.append("cipher %s %s %s" % (key.decode(), challenge.hex(), bytes(data).hex()))
            lines.append("validate %s %s %s" % (key.decode(), challenge.hex(), validate(key, challenge)))
    for three in [b"\x00\x00\x00", b"\xff\xff\xff", b"Man", b"\x12\x34\x56"]:
        lines.append("six %s %s" % (three.hex(), " ".join(str(v) for v in six_bits(three))))
    out = open(sys.argv[1], "w") if len(sys.argv) > 1 else sys.stdout
    out.write("\n".join(lines) + "\n")


if __name__ == "__main__":
    main()
