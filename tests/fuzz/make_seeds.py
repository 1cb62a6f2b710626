#!/usr/bin/env python3
"""Writes the seed files of the fuzz targets (seeds/<target>/). The seeds are
committed; run this again only to change them."""
import os
import struct

HERE = os.path.dirname(os.path.abspath(__file__))


def write(target, name, data):
    folder = os.path.join(HERE, "seeds", target)
    os.makedirs(folder, exist_ok=True)
    if isinstance(data, str):
        data = data.encode("utf-8")
    with open(os.path.join(folder, name), "wb") as f:
        f.write(data)


# ---- Service-mode answer lines -------------------------------------------------
for name, line in {
    "version": "AT/V<TEVO3 v1.07",
    "alias_limit": "ATC=17",
    "alias": "AT$C<KAMERA 1",
    "number": "AT/N<000123",
    "speeds": "AT$S210=(1)1200(2)2400(3)4800",
    "speed": "ATS210<3",
    "time": "AT$S230<07:05:09",
    "date": "AT$S231<2107-12-31-7",
    "range": "AT$S400=0 255",
    "level": "ATS400<300",
    "modes": "ATK<(1)normalny (2)nocny tekst",
    "modes_dollar": "AT$K=(1)normalny(2)nocny(3)seria",
    "flag_description": "AT$S404=  data_na_zdjeciu<1> czas<2> ramka<3>  ",
    "flag_values": "AT$S404<1=1 2=0 3=1",
    "flag_values_stop": "AT$S404<5=1 40=1 6=1",
    "error": "ERROR 12",
    "ok": "OK",
    "end": "END",
}.items():
    write("fuzz_register_parsers", name, line)

# ---- Command-mode answers and card paths ----------------------------------------
for name, text in {
    "ack": "$A1F\r",
    "busy": "$B2\r300\r",
    "busy_incomplete": "$B2\r300",
    "error": "$E3\r12\r",
    "error_inside": "xx$E5\r2\r",
    "header": "$A3D s:2500 p:1000 e:JPG\r",
    "header_no_ext": "$A3D s:1024 p:1020\r",
    "photo": "$A4P/DCIM/IMG00002.JPG\r",
    "photo_label": "(3)nocny",
    "card_path": "/DCIM/A.RAW",
    "folder_path": "/DCIM/",
    "photo_buffer_name": "IMG00005.JPG -MJ",
    "raw_buffer_name": "sun -set.RAW -BMP",
    "two_dots": "$A3D s:9 p:9 e:JPG\rmy.photo.jpg",
}.items():
    write("fuzz_command_answers", name, text)

# ---- Listing entry lines ------------------------------------------------------------
date = (29 << 9) | (6 << 5) | 10     # 10 June 2009
time = (13 << 11) | (22 << 5) | 12   # 13:22:24
for name, line in {
    "file": "IMG00001.JPG d:%d t:%d s:123456" % (date, time),
    "file_commas": "IMG00002.RAW,s:1234567,t:%d,d:%d" % (time, date),
    "folder": "DCIM/",
    "bare_name": "NOTES.TXT",
    "size_small": "A.TXT;s:999",
    "name_spaces": "my photo (1).jpg d:%d t:%d s:2048" % (date, time),
    "name_dash": "holiday -beach.jpg,s:2048",
    "name_semicolon": "a;b.jpg;d:%d" % date,
    "name_without_fields": "x, y - z.txt",
}.items():
    write("fuzz_directory_entry", name, line)

# ---- RAW pictures and file names ------------------------------------------------------
def raw(width, height, offset=64, extra=b""):
    head = ("e=%d b=2 w=%d h=%d " % (offset, width, height)).encode()
    head = head.ljust(offset, b" ")
    pixels = bytes((i * 37) & 0xFF for i in range(2 * width * height))
    return head + pixels + extra

write("fuzz_raw_picture", "raw_4x3", raw(4, 3))
write("fuzz_raw_picture", "raw_short", raw(8, 8)[:80])
write("fuzz_raw_picture", "raw_b3", b"e=32 b=3 w=2 h=2".ljust(40, b"\0"))
write("fuzz_raw_picture", "raw_huge", b"h=100000 w=100000 b=2 e=0")
write("fuzz_raw_picture", "name_jpg", "/pics/IMG01.JPG")
write("fuzz_raw_picture", "name_polish", "\\zdjęcie.raw")

# ---- Settings file ----------------------------------------------------------------------
write("fuzz_settings_text", "written",
      ">com 3\n>baud 7\n>sciezka \n>typ_pliku 0\n>sciezka_dod \n>typ_pliku_dod 0\n\n")
write("fuzz_settings_text", "folders_crlf",
      ">com 12\r\n>baud 4\r\n>sciezka /home/jan/zdjęcia\r\n>typ_pliku 2\r\n"
      ">sciezka_dod /tmp\r\n>typ_pliku_dod 3\r\n")
write("fuzz_settings_text", "bad_speed", ">com 300\n>baud 9\n>sciezka /x\n")
write("fuzz_settings_text", "any_order", ">typ_pliku_dod 1\nxx>baud 2\n>grupa a\n>com 5")
write("fuzz_settings_text", "key_in_folder",
      ">com 3\n>baud 7\n>sciezka /a>com 9>typ_pliku_dod 4\n>typ_pliku 0\n>sciezka_dod \n>typ_pliku_dod 0\n\n")

# ---- Command session: operation byte, box answers, then pieces ---------------------------
def piece(data):
    data = data.encode("latin-1") if isinstance(data, str) else data
    return struct.pack("<H", len(data)) + data

REPLY = struct.pack("<H", 0x8001)     # the reply deadline fires
FOLLOW_UP = struct.pack("<H", 0x8000)  # the follow-up timer fires

def session(op, boxes, *pieces):
    return bytes([op, boxes]) + b"".join(pieces)

def op(kind, arg):
    return kind | (arg << 3)

# Photo: acknowledge, photo answer, header, two packets, closing acknowledge.
packet = b"$A4D" + bytes((i * 7) & 0xFF for i in range(16))
write("fuzz_command_session", "photo", session(
    op(0, 0 | (4 << 2)), 0xFF,
    piece("$A1F\r"), piece("$A2P/DCIM/IMG00003.JPG\r"),
    piece("$A3D s:32 p:16 e:TXT\r"), piece(packet), piece(packet.replace(b"$A4", b"$A5")),
    piece("$A6F\r")))
# Fetch of a RAW file imported as BMP, with a busy answer and a resend.
write("fuzz_command_session", "fetch_busy", session(
    op(1, 1 | (2 << 2)), 0x00,
    piece("$A1F\r"), piece("$B2\r300\r"), FOLLOW_UP,
    piece("$A3D s:2500 p:1000 e:RAW\r"),
    piece(b"$A4D" + b"e=20 b=2 w=4 h=4".ljust(1000, b"\x55")),
    piece(b"$A5D" + b"\xAA" * 1000), piece(b"$A6D" + b"\x0F" * 500), piece("$A7F\r")))
# Fetch answered with an error, and one whose header never comes.
write("fuzz_command_session", "fetch_error", session(
    op(1, 0), 0x01, piece("$A1F\r"), piece("$E2\r10\r")))
write("fuzz_command_session", "fetch_silent", session(
    op(1, 2), 0x01, piece("$A1F\r"), REPLY, REPLY, REPLY, REPLY, REPLY))
# Listing of the root: a folder, a file, the end, the closing acknowledge.
write("fuzz_command_session", "list_root", session(
    op(2, 0), 0x00,
    piece("$A1F\r"), piece("$A2C/DCIM/\r"),
    piece("$A3C/IMG00001.JPG d:%d t:%d s:123456\r" % (date, time)),
    piece("$A4C/\r"), piece("$A5F\r")))
write("fuzz_command_session", "list_error", session(
    op(2, 2), 0x00, piece("$A1F\r"), piece("$E2\r2\r"), piece("$A3F\r")))
# Delete of a file (confirmed) and of a folder's contents.
write("fuzz_command_session", "delete_file", session(
    op(3, 2), 0x01, piece("$A1F\r"), piece("$A2U\r"), piece("$A3F\r")))
write("fuzz_command_session", "delete_folder", session(
    op(3, 1), 0x01, piece("$A1F\r"), piece("$A2U\r"), piece("$A3F\r")))
# Service mode: the identity read after a search, and the photo settings.
write("fuzz_command_session", "device_information", session(
    op(4, 0), 0x00,
    piece("AT/V<TEVO3 v1.07\r"), piece("ATC=17\r"), piece("AT$C<KAMERA\r"),
    piece("AT/N<000123\r"), piece("AT$S210=(1)1200(2)2400(3)4800\r"), piece("ATS210<3\r"),
    piece("OK\r")))
write("fuzz_command_session", "photo_settings", session(
    op(5, 0), 0x00,
    piece("OK\r"), piece("ATK<(1)normalny (2)nocny\r"),
    piece("AT$S400=0 255\r"), piece("ATS400<128\r"),
    piece("AT$S401=0 100\r"), piece("ATS401<50\r"),
    piece("AT$S402=0 10\r"), piece("ATS402<5\r"),
    piece("AT$S404=data<1> czas<2>\r"), piece("AT$S404<1=1 2=0\r"), piece("OK\r")))
write("fuzz_command_session", "clock", session(
    op(6, 0), 0x00, piece("OK\r"), piece("AT$S230<07:05:09\r"),
    piece("AT$S231<2009-06-10-3\r"), piece("OK\r")))
write("fuzz_command_session", "restore", session(
    op(6, 2), 0x01, piece("OK\r"), piece("OK\r"), piece("OK\r"), piece("END\r"), piece("OK\r")))
write("fuzz_command_session", "alias_change", session(
    op(6, 3), 0x00, piece("OK\r"), piece("OK\r"), piece("OK\r")))
write("fuzz_command_session", "clock_sync", session(
    op(6, 1), 0x00, piece("OK\r"), piece("OK\r"), piece("OK\r"), piece("OK\r")))
write("fuzz_command_session", "photo_flag", session(
    op(6, 7 | (2 << 3)), 0x00,
    piece("OK\r"), piece("OK\r"),
    piece("AT$S400=0 255\r"), piece("ATS400<128\r"),
    piece("AT$S401=0 100\r"), piece("ATS401<50\r"),
    piece("AT$S402=0 10\r"), piece("ATS402<5\r"),
    piece("AT$S404=data<1> czas<2> ramka<3>\r"), piece("AT$S404<1=1 2=0 3=1\r"), piece("OK\r")))
# A photo whose name holds a code point above U+10FFFF (once a toolkit assertion).
write("fuzz_command_session", "photo_name_not_utf8", session(
    op(0, 0 | (4 << 2)), 0x00,
    piece("$A1F\r"), piece(b"$A2P/DCIM/\xF4\x90\x80\x80.JPG\r"), piece("$A3D s:4 p:4\r"),
    piece(b"$A4Dabcd"), piece("$A5F\r")))
write("fuzz_command_session", "flag_silent", session(
    op(6, 7 | (1 << 3)), 0x01, piece("OK\r"), REPLY, piece("OK\r"), piece("ERROR 7\r")))

# ---- Picture files: type byte (0 BMP, 1 PNG, 2 JPEG), then the file ---------------
import subprocess
import tempfile
import zlib


def bmp(width, height):
    row = bytes((x * 40) & 0xFF for x in range(3 * width)).ljust((3 * width + 3) // 4 * 4, b"\0")
    pixels = row * height
    info = struct.pack("<IiiHHIIiiII", 40, width, height, 1, 24, 0, len(pixels), 2835, 2835, 0, 0)
    head = b"BM" + struct.pack("<IHHI", 14 + len(info) + len(pixels), 0, 0, 14 + len(info))
    return head + info + pixels


def png(width, height):
    def chunk(kind, body):
        return struct.pack(">I", len(body)) + kind + body + struct.pack(">I", zlib.crc32(kind + body))
    raw = b"".join(b"\0" + bytes((x * 50) & 0xFF for x in range(3 * width)) for _ in range(height))
    return (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", width, height, 8, 2, 0, 0, 0))
            + chunk(b"IDAT", zlib.compress(raw)) + chunk(b"IEND", b""))


def jpeg(width, height):
    with tempfile.TemporaryDirectory() as d:
        path = os.path.join(d, "p.jpg")
        subprocess.run(["convert", "-size", "%dx%d" % (width, height), "gradient:red-blue", path],
                       check=True)
        with open(path, "rb") as f:
            return f.read()


write("fuzz_picture_decode", "bmp_4x3", b"\0" + bmp(4, 3))
write("fuzz_picture_decode", "bmp_huge_cut", b"\0" + bmp(4, 3)[:18] + struct.pack("<ii", 60000, -60000))
write("fuzz_picture_decode", "png_5x2", b"\1" + png(5, 2))
write("fuzz_picture_decode", "png_huge_cut", b"\1" + png(5, 2)[:16] + struct.pack(">II", 100000, 100000))
small = jpeg(6, 4)
write("fuzz_picture_decode", "jpeg_6x4", b"\2" + small)
write("fuzz_picture_decode", "jpeg_cut", b"\2" + small[:len(small) // 2])
