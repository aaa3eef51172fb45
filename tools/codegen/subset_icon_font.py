#!/usr/bin/env python3
"""Writes the icon font with only the glyphs of the app's icon table.

The app draws an icon by its code point, and ui_kit/Icons.h names every code point that a page
may draw; the font holds some two thousand icons and the ligatures that map their names to them.
The copy written keeps the glyph of each code point of the table (and the glyphs they are built
of), maps only those code points, and drops the ligature and positioning tables: the icons drawn
are the same, and the font the app reads is a small fraction of the original, whose glyphs
otherwise lie spread over the whole file that the resources hold.

Usage: subset_icon_font.py <font.ttf> <Icons.h> <output.ttf>
"""
import re
import struct
import sys

# Tables that map or place glyph sequences: the app names no icon by its ligature.
DROPPED = {b"GSUB", b"GPOS", b"GDEF"}

# Composite glyph flags.
ARGS_ARE_WORDS = 0x0001
HAS_SCALE = 0x0008
MORE_COMPONENTS = 0x0020
HAS_XY_SCALE = 0x0040
HAS_TWO_BY_TWO = 0x0080


def tables_of(font):
    count = struct.unpack_from(">H", font, 4)[0]
    tables = {}
    for index in range(count):
        tag, _, offset, length = struct.unpack_from(">4sIII", font, 12 + 16 * index)
        tables[tag] = font[offset:offset + length]
    return tables


def unicode_map(cmap):
    """Code point to glyph from the font's Unicode subtables (formats 4 and 12)."""
    mapping = {}
    count = struct.unpack_from(">H", cmap, 2)[0]
    for index in range(count):
        platform, encoding, offset = struct.unpack_from(">HHI", cmap, 4 + 8 * index)
        if (platform, encoding) not in ((0, 3), (0, 4), (3, 1), (3, 10)):
            continue
        kind = struct.unpack_from(">H", cmap, offset)[0]
        if kind == 4:
            segments = struct.unpack_from(">H", cmap, offset + 6)[0] // 2
            ends = offset + 14
            starts = ends + 2 * segments + 2
            deltas = starts + 2 * segments
            ranges = deltas + 2 * segments
            for segment in range(segments):
                end = struct.unpack_from(">H", cmap, ends + 2 * segment)[0]
                start = struct.unpack_from(">H", cmap, starts + 2 * segment)[0]
                delta = struct.unpack_from(">h", cmap, deltas + 2 * segment)[0]
                at = ranges + 2 * segment
                range_offset = struct.unpack_from(">H", cmap, at)[0]
                for code in range(start, end + 1):
                    if code == 0xFFFF:
                        continue
                    if range_offset == 0:
                        glyph = (code + delta) & 0xFFFF
                    else:
                        glyph = struct.unpack_from(
                            ">H", cmap, at + range_offset + 2 * (code - start))[0]
                        glyph = (glyph + delta) & 0xFFFF if glyph else 0
                    if glyph:
                        mapping.setdefault(code, glyph)
        elif kind == 12:
            groups = struct.unpack_from(">I", cmap, offset + 12)[0]
            for group in range(groups):
                start, end, glyph = struct.unpack_from(">III", cmap, offset + 16 + 12 * group)
                for code in range(start, end + 1):
                    mapping.setdefault(code, glyph + code - start)
    return mapping


def glyph_spans(tables):
    glyphs = struct.unpack_from(">H", tables[b"maxp"], 4)[0]
    long_offsets = struct.unpack_from(">h", tables[b"head"], 50)[0] == 1
    loca = tables[b"loca"]
    if long_offsets:
        offsets = struct.unpack_from(f">{glyphs + 1}I", loca)
    else:
        offsets = [2 * value for value in struct.unpack_from(f">{glyphs + 1}H", loca)]
    return [(offsets[i], offsets[i + 1]) for i in range(glyphs)]


def components(data):
    """The glyphs a composite glyph is built of."""
    if len(data) < 10 or struct.unpack_from(">h", data, 0)[0] >= 0:
        return []
    found = []
    at = 10
    while True:
        flags, glyph = struct.unpack_from(">HH", data, at)
        found.append(glyph)
        at += 4 + (4 if flags & ARGS_ARE_WORDS else 2)
        if flags & HAS_SCALE:
            at += 2
        elif flags & HAS_XY_SCALE:
            at += 4
        elif flags & HAS_TWO_BY_TWO:
            at += 8
        if not flags & MORE_COMPONENTS:
            return found


def format4(mapping):
    """A format 4 subtable of the mapping, one segment for each run of code points whose glyphs
    follow one another."""
    runs = []
    for code in sorted(mapping):
        glyph = mapping[code]
        if runs and code == runs[-1][1] + 1 and glyph - code == runs[-1][2]:
            runs[-1][1] = code
        else:
            runs.append([code, code, glyph - code])
    runs.append([0xFFFF, 0xFFFF, 1])
    count = len(runs)
    power = 1 << (count.bit_length() - 1)
    body = struct.pack(">HHHH", 2 * count, 2 * power, power.bit_length() - 1, 2 * (count - power))
    body += b"".join(struct.pack(">H", end) for _, end, _ in runs) + b"\0\0"
    body += b"".join(struct.pack(">H", start) for start, _, _ in runs)
    body += b"".join(struct.pack(">H", delta & 0xFFFF) for _, _, delta in runs)
    body += b"\0\0" * count
    return struct.pack(">HHH", 4, 6 + len(body), 0) + body


def checksum(data):
    data += b"\0" * (-len(data) % 4)
    return sum(struct.unpack(f">{len(data) // 4}I", data)) & 0xFFFFFFFF


def subset(font, codes):
    tables = tables_of(font)
    mapping = {code: glyph for code, glyph in unicode_map(tables[b"cmap"]).items()
               if code in codes}
    missing = sorted(codes - mapping.keys())
    if missing:
        raise SystemExit("subset_icon_font: the font has no glyph for "
                         + ", ".join(f"U+{code:04X}" for code in missing))
    spans = glyph_spans(tables)
    glyf = tables[b"glyf"]
    kept = {0} | set(mapping.values())
    pending = list(kept)
    while pending:
        start, end = spans[pending.pop()]
        for part in components(glyf[start:end]):
            if part not in kept:
                kept.add(part)
                pending.append(part)
    # Glyph numbers stay as they are, so that the metrics and composites need no change; a
    # glyph not kept is left empty.
    new_glyf = bytearray()
    offsets = []
    for glyph, (start, end) in enumerate(spans):
        offsets.append(len(new_glyf))
        if glyph in kept:
            new_glyf += glyf[start:end]
            new_glyf += b"\0" * (-len(new_glyf) % 4)
    offsets.append(len(new_glyf))
    tables[b"glyf"] = bytes(new_glyf)
    tables[b"loca"] = struct.pack(f">{len(offsets)}I", *offsets)
    head = bytearray(tables[b"head"])
    struct.pack_into(">h", head, 50, 1)
    struct.pack_into(">I", head, 8, 0)
    tables[b"head"] = bytes(head)
    subtable = format4(mapping)
    tables[b"cmap"] = struct.pack(">HHHHIHHI", 0, 2, 0, 3, 20, 3, 1, 20) + subtable
    for tag in DROPPED:
        tables.pop(tag, None)

    tags = sorted(tables)
    power = 1 << (len(tags).bit_length() - 1)
    out = bytearray(struct.pack(">IHHHH", 0x00010000, len(tags), 16 * power,
                                power.bit_length() - 1, 16 * (len(tags) - power)))
    offset = 12 + 16 * len(tags)
    directory = bytearray()
    body = bytearray()
    for tag in tags:
        data = tables[tag]
        directory += struct.pack(">4sIII", tag, checksum(data), offset + len(body), len(data))
        body += data + b"\0" * (-len(data) % 4)
    out += directory + body
    head_at = offset + sum(len(tables[tag]) + (-len(tables[tag]) % 4)
                           for tag in tags[:tags.index(b"head")])
    struct.pack_into(">I", out, head_at + 8, (0xB1B0AFBA - checksum(bytes(out))) & 0xFFFFFFFF)
    return bytes(out)


def table_codes(header):
    codes = {int(value, 16) for value in re.findall(r'\{"[a-z0-9_]+",\s*0x([0-9A-Fa-f]+)\}',
                                                     header)}
    if not codes:
        raise SystemExit("subset_icon_font: no icon found in the table")
    return codes


def main():
    if len(sys.argv) != 4:
        raise SystemExit(__doc__)
    font_path, header_path, output_path = sys.argv[1:]
    with open(font_path, "rb") as font, open(header_path, encoding="utf-8") as header:
        data = subset(font.read(), table_codes(header.read()))
    with open(output_path, "wb") as output:
        output.write(data)


if __name__ == "__main__":
    main()
