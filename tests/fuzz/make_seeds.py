#!/usr/bin/env python3
"""Writes the fuzz targets' seed corpora (tests/fuzz/corpus/<target>/): a few small, valid or
nearly valid inputs each. Pictures are made here (PNG by hand, JPEG by the ffmpeg command), so
the binary seeds can be made again; run it after changing a target's input layout."""
import base64
import gzip
import io
import json
import os
import struct
import subprocess
import sys
import tempfile
import zipfile
import zlib

HERE = os.path.dirname(os.path.abspath(__file__))
CORPUS = os.path.join(HERE, "corpus")


def put(target, name, data):
    folder = os.path.join(CORPUS, target)
    os.makedirs(folder, exist_ok=True)
    if isinstance(data, str):
        data = data.encode("utf-8")
    with open(os.path.join(folder, name), "wb") as f:
        f.write(data)


def png(width, height, color_type, depth, rows, extra=b"", interlace=0):
    def chunk(kind, body):
        return struct.pack(">I", len(body)) + kind + body + struct.pack(">I", zlib.crc32(kind + body) & 0xFFFFFFFF)
    raw = b"".join(b"\x00" + row for row in rows)
    header = struct.pack(">IIBBBBB", width, height, depth, color_type, 0, 0, interlace)
    return (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) + extra + chunk(b"IDAT", zlib.compress(raw))
            + chunk(b"IEND", b""))


def plist(body):
    return ('<?xml version="1.0" encoding="UTF-8"?>\n<!DOCTYPE plist PUBLIC "-//Apple//DTD PLIST 1.0//EN" '
            '"http://www.apple.com/DTDs/PropertyList-1.0.dtd">\n<plist version="1.0">\n' + body + "\n</plist>\n")


def program_base64(data):
    # The game's own alphabet: "_" and "-" in place of "+" and "/".
    return base64.b64encode(data).decode().replace("+", "_").replace("/", "-")


SCRAMBLE_KEY = "QmVrTnLpZaXcKdWfHsJgUbYeRiOt"


def scramble(text):
    return "".join(chr(ord(c) ^ (ord(SCRAMBLE_KEY[i % len(SCRAMBLE_KEY)]) & 0x0F)) for i, c in enumerate(text))


def zip_entry(name, method=zipfile.ZIP_STORED):
    info = zipfile.ZipInfo(name, date_time=(2026, 1, 1, 0, 0, 0))   # fixed, so the seeds are made the same
    info.compress_type = method
    return info


def main():
    rgba = png(2, 2, 6, 8, [b"\xff\x00\x00\xff\x00\xff\x00\x80", b"\x00\x00\xff\x00\xff\xff\xff\xff"])
    gray = png(3, 1, 0, 8, [b"\x00\x80\xff"])
    palette = png(2, 1, 3, 8, [b"\x00\x01"], extra=b"")
    plte = struct.pack(">I", 6) + b"PLTE" + b"\xff\x00\x00\x00\x00\xff"
    plte += struct.pack(">I", zlib.crc32(b"PLTE\xff\x00\x00\x00\x00\xff") & 0xFFFFFFFF)
    trns = struct.pack(">I", 1) + b"tRNS" + b"\x40" + struct.pack(">I", zlib.crc32(b"tRNS\x40") & 0xFFFFFFFF)
    palette = png(2, 1, 3, 8, [b"\x00\x01"], extra=plte + trns)
    deep = png(1, 2, 4, 16, [b"\x12\x34\xff\xff", b"\x00\x00\x80\x00"])
    laced = png(1, 1, 2, 8, [b"\x10\x20\x30"], interlace=1)   # Adam7: one pixel, all in the first pass
    for name, data in [("rgba.png", rgba), ("gray.png", gray), ("palette.png", palette),
                       ("gray_alpha16.png", deep), ("interlaced.png", laced)]:
        put("png", name, data)

    with tempfile.TemporaryDirectory() as tmp:
        jobs = [("color.jpg", ["-f", "lavfi", "-i", "testsrc=size=16x8", "-pix_fmt", "yuvj420p"]),
                ("gray.jpg", ["-f", "lavfi", "-i", "color=c=gray:size=8x8", "-pix_fmt", "gray"]),
                ("full.jpg", ["-f", "lavfi", "-i", "testsrc=size=8x16", "-pix_fmt", "yuvj444p"])]
        for name, args in jobs:
            out = os.path.join(tmp, name)
            subprocess.run(["ffmpeg", "-loglevel", "error", "-y"] + args + ["-frames:v", "1", "-q:v", "8",
                           "-fflags", "+bitexact", "-flags", "+bitexact", out], check=True)
            with open(out, "rb") as f:
                put("jpeg", name, f.read())

    put("json", "answer.json", '{"error":"0","data":{"list":[1,2.5,"x",true,false,null],"n":-7}}')
    put("json", "kinds.json", '[3,3.0,1e3,2147483648,-2147483649,1e10,-0.0,"\\u00e9\\ud83c\\udfb5",{"a":1,"a":2}]')
    put("json", "deep.json", "[" * 40 + "{}" + "]" * 40)
    put("json", "scalar.json", '"just text"')
    put("json", "broken.json", '{"a":[1,2,}')
    put("json", "lenient.json", '{"n":[-01,2.,0.e1,1e400],"k\\u0000":"a\\u0000b","\x0c":"\\uDC00"}')

    put("plist", "dict.plist", plist("<dict><key>name</key><string>snow &amp; ice</string><key>n</key><integer>42</integer>"
                                     "<key>big</key><integer>9999999999</integer><key>r</key><real>-2.5e3</real>"
                                     "<key>on</key><true/><key>off</key><false/><key>when</key><date>2026-12-31T00:00:00Z</date>"
                                     "<key>blob</key><data>\n  AAEC\n  AwQ=\n</data></dict>"))
    put("plist", "array.plist", plist("<array><array/><dict/><string></string><integer>-1</integer></array>"))
    put("plist", "bad.plist", plist("<dict><key>orphan</key></dict>"))

    put("fnt", "font.fnt", b"\x00AV A\nW\x00" + (
        'info face="Sans Bold" size=32 bold=1 italic=0 charset="" unicode=1 stretchH=100 smooth=1 aa=1 padding=0,0,0,0 spacing=1,1\n'
        'common lineHeight=38 base=30 scaleW=256 scaleH=256 pages=1 packed=0\n'
        'page id=0 file="font.png"\n'
        'chars count=4\n'
        'char id=32 x=0 y=0 width=0 height=0 xoffset=0 yoffset=0 xadvance=8 page=0 chnl=15\n'
        'char id=65 x=2 y=2 width=20 height=24 xoffset=1 yoffset=6 xadvance=21 page=0 chnl=15\n'
        'char id=86 x=24 y=2 width=20 height=24 xoffset=0 yoffset=6 xadvance=20 page=0 chnl=15\n'
        'char id=20320 x=46 y=2 width=30 height=30 xoffset=1 yoffset=2 xadvance=32 page=0 chnl=15\n'
        'kernings count=1\n'
        'kerning first=65 second=86 amount=-2\n').encode())
    put("fnt", "bad.fnt", b"\x05x\x00info face=x size=-3\ncommon lineHeight=0 base=99999999\nchar id=65 x=-1\n")

    snow = open(os.path.join(HERE, "..", "..", "res", "particles", "snowdot.plist"), "rb").read()
    put("particles", "snowdot.plist", b"\x04" + snow)
    embedded = program_base64(gzip.compress(rgba, mtime=0)).replace("_", "+").replace("-", "/")
    put("particles", "embedded.plist", b"\x07" + plist(
        "<dict><key>maxParticles</key><integer>20</integer><key>emitterType</key><integer>1</integer>"
        "<key>particleLifespan</key><real>1.5</real><key>maxRadius</key><real>40</real>"
        "<key>minRadius</key><real>2</real><key>rotatePerSecond</key><real>90</real>"
        "<key>duration</key><real>0.5</real><key>startParticleSize</key><real>8</real>"
        "<key>textureFileName</key><string>missing.png</string>"
        "<key>textureImageData</key><string>" + embedded + "</string></dict>").encode())

    put("base64", "text.txt", program_base64(b"\x00\x01\xfe\xffhello, world"))
    put("base64", "padded.txt", "QQ==QUI=\n QUJD")

    buf = io.BytesIO()
    with zipfile.ZipFile(buf, "w") as z:
        z.writestr(zip_entry("pack/"), b"")
        z.writestr(zip_entry("pack/stored.txt"), b"stored text")
        z.writestr(zip_entry("pack/deflated.json", zipfile.ZIP_DEFLATED), b'{"a":' * 20 + b"1" + b"}" * 20)
    put("zip", "pack.zip", buf.getvalue())
    buf = io.BytesIO()
    with zipfile.ZipFile(buf, "w") as z:
        z.writestr(zip_entry("../escape.txt"), b"outside")
    put("zip", "escape.zip", buf.getvalue())

    # http_answer: flags, status, error code, error text "\n", header lines, empty line, body.
    put("http_answer", "json.bin", b"\x02\x1c\x00\n" + b"HTTP/1.1 200 OK\r\nContent-Type: application/json\r\n\r\n"
        + b'{"error":"0","list":[{"id":7}],"flag":true}')
    put("http_answer", "redirect.bin", b"\x03\x2b\x00\n" + b"HTTP/1.1 302 Found\r\nlocation: https://example.com/next?a=1\r\n"
        + b"Set-Cookie: s=1\r\n\r\n<html>moved</html>")
    put("http_answer", "failed.bin", b"\x01\x00\x1cOperation timed out after 20000 ms %s %d\n")
    put("http_answer", "maintenance.bin", b"\x02\x1c\x00\n\r\n\r\n" + b'{"error":-500,"msg":"maintenance"}')

    songs = "".join("<key>%s</key><string>%s</string>" % (t, n) for t, n in
                    [("Added One", "(HJL)LMNO"), ("歌曲", "0[%O"), ("Empty", ""), ("Open chord", "O(QS")])
    put("music_list", "music.plist", plist("<dict>" + songs + "</dict>"))
    put("music_list", "not_text.plist", plist("<dict><key>x</key><integer>3</integer></dict>"))
    put("music_list", "array.plist", plist("<array><string>x</string></array>"))

    # melody: order request, hits, the special melody, then melodies of the first songs.
    put("melody", "chords.bin", b"\x00\x30" + b"(HJL)LM\nO(QS\n()V\nOPQRS")
    put("melody", "special.bin", b"\x62\x50" + b"0[%O\n\nH")
    put("melody", "index.bin", b"\xe5\x20" + b"ABC\n" + b"\xff\xfe(\n")

    # ktc: credit, the stored count (scrambled), "\n", the stored messages (JSON).
    put("ktc", "count.bin", b"\x03" + scramble("1234").encode() + b"\n" +
        b'{"msglist":[{"id":1,"isRead":false,"title":"hi"},{"id":2,"isRead":"1"},3]}')
    put("ktc", "max.bin", b"\xff" + scramble("2147483647").encode() + b"\n" + b'{"msglist":{}}')
    put("ktc", "damaged.bin", b"\x00" + b"12a4\n" + b"[1,2]")

    # dates: interval byte, then the text.
    for name, text in [("plain", "2026-12-31 23:59:59"), ("gap", "2026-03-29 02:30:00"), ("twice", "2026-10-25 02:30:00"),
                       ("epoch", "2013-09-01 00:00:00"), ("short", "2026-1-5 1:2:3"), ("leap", "2024-02-29 12:00:00")]:
        put("dates", name + ".txt", b"\x05" + text.encode())

    put("charset", "mixed.txt", b"\x10" + "Añ 你好 🎵 ٣".encode())
    put("charset", "gb.txt", b"\x04" + "简体中文".encode("gb2312"))
    put("charset", "broken.txt", b"\x03" + b"\xc0\x80\xed\xa0\x80\xf4\x90\x80\x80\xe2\x82")

    # text_layout: wrap, height and alignments, pixel size, then the text.
    put("text_layout", "scripts.txt", b"\x25\x18" + "Hello world, مرحبا بالعالم 你好世界 สวัสดี\nZweite Zeile שלום".encode())
    put("text_layout", "marks.txt", b"\x02\x30" + "e\u0301 \u202eRTL\u202c \ufeff a\u00a0b\t\t\u200d👩\u200d👩".encode())
    put("text_layout", "broken.txt", b"\x01\x00" + b"\xff\xfe\xc3(\xe2\x82 long long long long words")

    party = ('{"restricted_conf":{"switch_restricted_party":1,"start_restricted_time":"1767139200",'
             '"end_restricted_time":"1767225600","restricted_party_desc":"Night party",'
             '"restricted_time":[1767139200,1767142800,"x",5]}}')
    for name, text in [("party.json", party), ("package.txt", "com.example.game_2"), ("url.txt", "https://example.com/a?b=c"),
                       ("market.txt", "market://details?id=com.x.y"), ("list.txt", "12;34;;56,ff8800"),
                       ("color.txt", "ff8800"), ("timeconf.txt", "0,5,30,3,30,40,50,40,4,4,1,1234567890,1464364801"),
                       ("netkey.txt", "1,0,3,1,0,3,3,9"), ("kpkey.txt", "0,1,2,3,4,5,6,7,8,1798675200,31"),
                       ("adset.json", '{"error":0,"list":[{"plays":5,"time":60,"aao":false},{},{},{},{},{"plays":99}]}'),
                       ("qx2_switch.txt", "1|3,30,1,1")]:
        put("host_strings", name, text)

    # recommend_config: a stored recommendation configuration, a card, or a time bound.
    config = ('{"code":0,"data":{"scene_id_3":[{"id":31,"priority":2,"pkg_name":"com.a.b","title":"T",'
              '"icon_url":"http://127.0.0.1/p/a.png","show_times":3,"total_show_times":5,"reward_type":2,'
              '"reward_num":100,"start_time":"2016-1-1 0:0:0","end_time":"2099-12-31 23:59:59"},'
              '{"id":"x","priority":1.5}],"scene_id_2":[],"scene_id_1":[{"id":1,"image_url":"a.jpg"}],'
              '"scene_id_5":[{"result_priority":"3_2_x","result_ad_frequency_num":2,"end_time":"2016-13-1 0:0:0"},7]}}')
    for name, text in [("config.json", config), ("card.json", '{"id":5,"title":7,"jump_type":1,"jump_url":"com.x"}'),
                       ("time.txt", "2016-3-1 0:0:0"), ("broken.json", '{"data":{"scene_id_3":{"id":1}}')]:
        put("recommend_config", name, text)

    # battle_answer: the command (its index: 10, 11, 13, 15, 21), then the battle server's answer.
    room = ('{"room_id":21474906113,"level":1,"state":1,"createtime":"2027-1-4 9:0:0 000",'
            '"beginstarttime":"2027-1-4 9:0:3 000","data":[{"userid":12884902889,"username":"Ana","score":12,'
            '"scoreTimeStamp":4000,"rank":1},{"userid":-1}]}')
    for name, index, text in [("register.json", 0, '{"code":0,"userid":12884902889}'),
                              ("unknown.json", 1, '{"code":-9,"msg":"no battle player"}'),
                              ("refused.json", 2, '{"code":-9}'), ("room.json", 2, '{"code":0,"roomid":5,"time":15000}'),
                              ("sync.json", 3, json.dumps({"code": 0, "roominfo": room, "12884902889": {"time": 4000}})),
                              ("clock.json", 4, '{"code":0,"time":"2027-1-4 9:0:0 042"}'), ("array.json", 4, "[1,2]"),
                              ("code.json", 4, '{"code":-0.5}')]:
        put("battle_answer", name, bytes([index]) + text.encode())
    # room_answer: a mode byte, a clock skew byte, then the room channel's answer (or room texts,
    # one per line, merged in order).
    member = ('{"userid":%d,"username":"R%d","level":2,"headicon":3,"cups":-5,"golds":10,"scoreTimeStamp":%d,'
              '"score":%d,"rank":%d,"islive":1,"wScore":0,"wTime":0,"aiTime":250,"upstatus":0}')
    def room_text(state, stamp, scores):
        data = ",".join(member % (5000 + i, i, stamp, s, i + 1) for i, s in enumerate(scores))
        return ('{"room_id":77,"level":1,"state":%d,"createtime":"2025-12-31 0:0:0 000",'
                '"beginstarttime":"2025-12-31 0:0:1 250","data":[%s,{"userid":424242424242,"score":3}]}'
                % (state, data))
    polls = "\n".join(room_text(1, 1000 * i, [3 * i, 5 * i, i, 7 * i, 2 * i]) for i in range(4))
    for name, data in [("polls.txt", b"\x01\x07" + polls.encode()),
                       ("answer.json", b"\x00\xf9" + ('{"code":0,"roominfo":%s}' % json.dumps(room_text(2, 30000, [40, 41]))).encode()),
                       ("grant.json", b"\x02\x00" + b'{"code":0,"roomid":123456789012,"time":25000}'),
                       ("clock.json", b"\x05\x10" + b'{"code":0,"time":"2025-12-31 0:0:0 123"}'),
                       ("empty_slot.txt", b"\x07\x00" + b'{"state":7,"data":[{"userid":-1},{},7,{"userid":"9"}]}')]:
        put("room_answer", name, data)


if __name__ == "__main__":
    sys.exit(main())
