#!/usr/bin/env python3
"""Writes the seed corpora of the fuzz targets into fuzz/corpus/TARGET/.

Pictures and sounds are the smallest files of each kind the readers take;
the structured targets get a few inputs whose bytes choose a library, an
effect, settings lines and pictures.  corpus/fuzz_pictures/q90.jpg, an
8 x 8 JPEG encoded by libjpeg, is kept as it is."""
import os
import struct
import zlib

HERE = os.path.dirname(os.path.abspath(__file__))


def put(target, name, data):
    folder = os.path.join(HERE, "corpus", target)
    os.makedirs(folder, exist_ok=True)
    with open(os.path.join(folder, name), "wb") as f:
        f.write(data)


def dib(width, height, bits, rows, table=(), compression=0, extra=b""):
    header = struct.pack("<IiiHHIIiiII", 40, width, height, 1, bits, compression,
                         len(rows), 0, 0, len(table), 0)
    return header + extra + b"".join(struct.pack("<I", c) for c in table) + rows


def bmp_file(packed):
    table = 4 * struct.unpack_from("<I", packed, 32)[0]
    if struct.unpack_from("<H", packed, 14)[0] <= 8 and table == 0:
        table = 4 << struct.unpack_from("<H", packed, 14)[0]
    masks = 12 if struct.unpack_from("<I", packed, 16)[0] == 3 else 0
    offset = 14 + 40 + masks + table
    return b"BM" + struct.pack("<IHHI", 14 + len(packed), 0, 0, offset) + packed


def png(width, height, rgb):
    def chunk(kind, body):
        return struct.pack(">I", len(body)) + kind + body + struct.pack(
            ">I", zlib.crc32(kind + body) & 0xFFFFFFFF)
    raw = b"".join(b"\0" + rgb[y * width * 3:(y + 1) * width * 3] for y in range(height))
    return (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", width, height, 8, 2, 0, 0, 0))
            + chunk(b"IDAT", zlib.compress(raw)) + chunk(b"IEND", b""))


def wav(channels, bits, frames):
    data = bytes((i * 37) & 255 for i in range(frames * channels * bits // 8))
    align = channels * bits // 8
    return (b"RIFF" + struct.pack("<I", 36 + len(data)) + b"WAVEfmt " +
            struct.pack("<IHHIIHH", 16, 1, channels, 8000, 8000 * align, align, bits) +
            b"data" + struct.pack("<I", len(data)) + data)


# ---- pictures ----
put("fuzz_pictures", "8bit.bmp", bmp_file(dib(3, 2, 8, bytes([0, 1, 2, 0, 3, 2, 1, 0]),
                                              (0x0000FF, 0x00FF00, 0xFF0000, 0xFFFFFF))))
put("fuzz_pictures", "24bit-table.bmp", bmp_file(dib(2, 2, 24, bytes(range(16)), (0x123456, 0x654321))))
put("fuzz_pictures", "1bit.bmp", bmp_file(dib(9, 2, 1, bytes([0x80, 0x80, 0, 0, 0x7F, 0x00, 0, 0]),
                                              (0, 0xFFFFFF))))
put("fuzz_pictures", "4bit.bmp", bmp_file(dib(3, 1, 4, bytes([0x12, 0x30, 0, 0]), tuple(range(16)))))
put("fuzz_pictures", "16bit-fields.bmp",
    bmp_file(dib(2, 1, 16, bytes([0xFF, 0x7F, 0, 0x80]), compression=3,
                 extra=struct.pack("<III", 0x7C00, 0x03E0, 0x001F))))
put("fuzz_pictures", "32bit.bmp", bmp_file(dib(1, 2, 32, bytes([1, 2, 3, 4, 5, 6, 7, 8]))))
put("fuzz_pictures", "rgb.png", png(3, 2, bytes(range(18))))

# ---- sound ----
put("fuzz_wav", "16bit-mono.wav", wav(1, 16, 6))
put("fuzz_wav", "8bit-stereo.wav", wav(2, 8, 5))

# ---- structured inputs: bytes from the front, choices from the back ----
put("fuzz_dib", "small", bytes(range(64)) + bytes([3, 2, 1, 7, 9, 4]))
put("fuzz_dib", "eight-bit", bytes((i * 7) & 255 for i in range(300)) + bytes([0, 2, 0, 2, 5, 5]))
put("fuzz_settings", "degree", b"DEGREE=45\x00BANDS=12\x00\x02\x00\x00\x01")
put("fuzz_settings", "crop", b"Left=10\x00top=25\x00Right=-3\x00\x03\x02\x05\x01")
put("fuzz_run", "picture", bytes((i * 13) & 255 for i in range(400)) + bytes([4, 4, 3, 2, 0, 15]))
put("fuzz_run", "sound", bytes((i * 29) & 255 for i in range(800)) + bytes([1, 2, 1, 3, 2, 1]))
