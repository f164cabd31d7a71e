#!/usr/bin/env python3
"""Writes the seed corpora of the fuzz targets into the folders beside this script.

The seeds follow the tests' fixtures: the packed language document of
tests/support/PackedLanguageFixture.h, ini samples of the profile tests, settings files as the
program writes them, HART slave frames built as tests/support/HartSlaveFrames.h builds them, and
a small history file. Re-run after changing a
target's input layout; the files are committed so that a run needs no Python.
"""
import os
import re
import sqlite3
import struct
import tempfile

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.dirname(os.path.dirname(HERE))


def write(target, name, data):
    folder = os.path.join(HERE, target)
    os.makedirs(folder, exist_ok=True)
    with open(os.path.join(folder, name), "wb") as f:
        f.write(data)


def packed_language():
    text = open(os.path.join(ROOT, "tests/support/PackedLanguageFixture.h")).read()
    body = text.split("kPackedLanguage[] = {", 1)[1].split("};", 1)[0]
    return bytes(int(h, 16) for h in re.findall(r"0x([0-9A-Fa-f]{2})", body))


LANGUAGE_XML = (b'<?xml version="1.0" encoding="UTF-8"?>\n<Language><Group name="main">'
                b'<IDS id="102">Packed title</IDS><IDS id="103">Second text</IDS></Group>'
                b'<Group name="Other"><ids id="-5">&amp; &#x41;</ids><IDS id="x">bad</IDS></Group>'
                b'</Language>\n')
LANGUAGE_DTD = (b'<?xml version="1.0"?>\n<!DOCTYPE Language [<!ENTITY a "aaaa"><!ENTITY b "&a;&a;&a;">]>\n'
                b'<Language><Group name="main"><IDS id="102">&b;</IDS></Group></Language>\n')


def lzma_seeds():
    packed = packed_language()
    write("base_lzma_fuzzer", "packed_language", packed)
    write("base_lzma_fuzzer", "empty_container", struct.pack("<IB", 0, 0) + packed[5:10])
    write("base_lzma_fuzzer", "truncated", packed[: len(packed) // 2])


def language_seeds():
    write("base_language_fuzzer", "xml_document", b"\x00" + LANGUAGE_XML)
    write("base_language_fuzzer", "xml_entities", b"\x00" + LANGUAGE_DTD)
    write("base_language_fuzzer", "packed_document", b"\x01" + packed_language())


def obfuscate(text):
    state, out = 0x4E2D, []
    for ch in text.encode("latin-1"):
        b = ch ^ (state >> 8)
        state = ((b + state) * 0x6B43 + 0x2F19) & 0xFFFF
        out.append(chr(65 + b // 26) + chr(65 + b % 26))
    return "".join(out)


def oem_seeds():
    m, i, t = obfuscate("manufacturer"), obfuscate("DevTypeID"), obfuscate("DevType")
    one = "[{}]\n{}={}\n{}={},{}\n{}={},{}\n".format(
        obfuscate("1A2B"), m, obfuscate("Maker One"), i, obfuscate("0001"), obfuscate("0002"),
        t, obfuscate("Gauge"), obfuscate("Meter"))
    two = "; hand edited\r\n[{}]\r\n{}={}\r\n{}={},,{}\r\n{}={}\r\n[{}]\r\n{}=\r\n".format(
        obfuscate("00FF"), m, obfuscate("Second"), i, obfuscate("0010"), obfuscate("0011"),
        t, obfuscate("Only one"), obfuscate("1234"), i)
    write("base_oem_config_fuzzer", "two_types", one.encode())
    write("base_oem_config_fuzzer", "gaps_crlf", two.encode())
    # A description list with a carriage return inside: it cannot be written back, so replacing
    # a description fails while adding a type (which drops the unpaired description) succeeds.
    three = "[{}]\n{}={}\r\n{}={},{}\rDV\n".format(
        obfuscate("1A2B"), i, obfuscate("00A1"), t, obfuscate("Gauge"), obfuscate("Orphan"))
    write("base_oem_config_fuzzer", "carriage_return_in_list", three.encode())
    # The manufacturer's section in lower case, as a hand edit may leave it.
    four = "[{}]\r\n{}={}\r\n{}={}\r\n".format(obfuscate("1234").lower(), i, obfuscate("0001"), t, obfuscate("Gauge"))
    write("base_oem_config_fuzzer", "section_in_other_case", four.encode())


def ini_seeds():
    write("platform_ini_fuzzer", "plain", b"; keep me\n[Other]\nx=1\n[Device]\nk = 42 \nSection|k|v")
    write("platform_ini_fuzzer", "garbage",
          b"\xef\xbb\xbf[Good]\nk=1\n=no key\n]odd[\n[\n[]\n\xc3\x28=bad utf8\n[good]\nK=2\nGood|new|x y")
    write("platform_ini_fuzzer", "crlf_no_end", b"[A]\r\nk=-2147483649\r\nm=+12abc\r\n[B]\r\nA|m|")


def setting_seeds():
    # The getter groups to run (all four), VrSetting.ini, a zero byte, then CommonCfg.ini.
    setting = ("[Device]\r\nSerialPort=COM1\r\nSerialPortName=COM1\r\nAirStable=3.000000e-05\r\n"
               "[File]\r\nOneScanLog=1\r\nAllScanLog=1\r\nPressAutoSave=1\r\nTemperatureAutoSave=1\r\n"
               "[ASIO]\r\nWriteSleep=0\r\nForceUSB=0\r\nBaudRate=1200\r\nParity=1\r\nStopBits=1\r\n"
               "CharacterSize=8\r\n[Temp9Q]\r\nOldDataFile=0\r\nK1=38000\r\nK2=0\r\n"
               "[Temp9QImproved]\r\nCH=0\r\nCL=0\r\nCH_L=0\r\nCL_L=0\r\nDC_L=0\r\nCH_H=0\r\n"
               "CL_H=0\r\nDC_H=0\r\n[Localize]\r\nLanguage=1033\r\n")
    common = ("[VR9qImproved]\r\nNorPointCount=5\r\nHLPointCount=2\r\n[Rx4491Sensor]\r\nSensorType=3\r\n"
              "[Particular]\r\nRussiaOne=0\r\n")
    write("global_setting_fuzzer", "written_by_the_program", b"\x0f" + setting.encode() + b"\0" + common.encode())
    odd = ("\ufeff[asio]\nStopBits=1e999\nParity=-99999999999\nBaudRate=\n[temp9q]\nK1=nan\n"
           "[Device]\nAirStable=  \nSerialPort=" + "x" * 300 + "\n")
    write("global_setting_fuzzer", "odd_values", b"\x0f" + odd.encode() + b"\0[Particular]\nRussiaOne=+1x")
    write("global_setting_fuzzer", "empty", b"\x0f")
    # Byte-order marks opening a value and a section name: each must survive a read and a write.
    marks = "\ufeff[Device]\r\nSerialPort=\ufeff\ufeff=u1\r\n[\ufeffFile]\r\nOneScanLog=1\r\n"
    write("global_setting_fuzzer", "marks_inside_texts", b"\x0f" + marks.encode())


def history_seeds():
    with tempfile.TemporaryDirectory() as tmp:
        path = os.path.join(tmp, "0.dat")
        db = sqlite3.connect(path)
        db.execute("PRAGMA page_size=512")
        db.execute("CREATE TABLE data(timestamp INTEGER UNIQUE, value REAL, quality INTEGER, addr INTEGER)")
        db.executemany("INSERT INTO data VALUES(?,?,?,0)", [(t, t * 0.5, 0xC0) for t in range(1, 9)])
        db.commit()
        db.close()
        data = open(path, "rb").read()
    write("trendview_history_fuzzer", "eight_rows", b"\x00\x10" + data)
    write("trendview_history_fuzzer", "not_a_database", b"\x00\x10" + b"SQLite format 3\x00" + b"\x00" * 80)


def slave_frame(delimiter, address, command, rsp, status, data, expanded=False, preambles=5):
    body = bytes([delimiter]) + bytes(address)
    body += bytes([31 if expanded else command & 0xFF, len(data) + (4 if expanded else 2), rsp, status])
    if expanded:
        body += bytes([command >> 8, command & 0xFF])
    body += bytes(data)
    check = 0
    for b in body:
        check ^= b
    return b"\xff" * preambles + body + bytes([check])


def rcv_seeds():
    # The rcv target's first byte picks the request (here: command = second byte), the second
    # how the stream is cut.
    cmd0 = bytes([0xFE, 0x26, 0x00, 0x05, 0x03, 0x07, 0x10, 0x01, 0x02, 0x03, 0x04, 0x05, 0x06])
    write("fieldlink_rcv_fuzzer", "short_ack_cmd0",
          b"\x40\x01" + slave_frame(0x06, [0x80], 0, 0, 0, cmd0))
    write("fieldlink_rcv_fuzzer", "burst_cmd3",
          b"\x00\x03" + slave_frame(0x81, [0x80, 0, 0, 0, 0], 3, 0, 0, b"\x00" * 9))
    write("fieldlink_rcv_fuzzer", "expanded_ack",
          b"\x80\x10" + slave_frame(0x86, [0x80, 0, 0, 0, 0], 523, 0, 0, b"\x01\x02", expanded=True))


def parser_seeds():
    # Header: type pick, device revision, software revision, record index; then frames as the
    # target documents (kind, command pick, response code, status, length, data).
    for pick in range(12):  # more picks than type sets today; the target wraps the pick
        frames = bytes([0x00, 0x00, 0, 0, 12]) + bytes(range(12))        # ack of a registered command
        frames += bytes([0x01, 0x05, 0, 0x40, 24]) + bytes(range(24))     # burst
        frames += bytes([0x08, 0x00, 0x00, 0, 0, 14]) + cmd0_data()      # literal command 0
        frames += bytes([0x04, 6]) + b"\xff\xff\x06\x80\x00\x00"          # raw, cut-off frame
        write("fieldlink_parsers_fuzzer", "type_pick_%d" % pick, bytes([pick, 1, 1, 0]) + frames)


def cmd0_data():
    return bytes([0xFE, 0xE0, 0xB3, 0x05, 0x05, 0x01, 0x02, 0x03, 0x04, 0x00, 0x11, 0x22, 0x33, 0x44])


def device_view_seeds():
    # Flags, page type, then the record windows: level block 1484-1535, sensor block 2308-2355,
    # transducer limits 176-183 (little-endian floats), PV unit, type code, long address 1-2,
    # revision; a range-correct value; the 183 answer up to 0xFF; the typed texts.
    le = lambda *v: struct.pack("<%df" % len(v), *v)
    be = lambda *v: struct.pack(">%df" % len(v), *v)
    level = bytes(4) + bytes([3, 0, 0, 0]) + be(80.0, 20.0) + bytes([0, 125, 0, 0]) + le(0.123, 1.0, 100.0, 900.0)
    level += bytes(52 - len(level))
    sensor = bytes([2, 0, 12]) + b"AB123    " + le(1000.0, -100.0, 62.4, 21.5, 0.125, 1.0015, -0.0032, 999.87, -99.95)
    tail = bytes([45, 0xD3, 0xE0, 0xE0, 0xB3, 3])
    texts = b"1000.000\n-100.000\n62.4\n21.5\nSN42\n12.34"
    write("plugins_device_views_fuzzer", "level_and_sensor",
          bytes([0x03, 0xE0, 0xB3]) + level + sensor + le(1000.0, -100.0) + tail + be(-99.5)
          + be(62.4) + b"\xff" + texts)
    flat = bytes([2, 0, 12]) + b"SN\0\0\0\0\0\0\0" + le(0.0, 0.0, 0.0, 21.5) + bytes(20)
    write("plugins_device_views_fuzzer", "no_span",
          bytes([0x04, 0xE2, 0xD0]) + level + flat + le(0.0, 0.0) + tail + be(0.0)
          + b"\x42\x79\x99" + b"\xff" + b"0.000\n0.000\n0\n21.5\n\nnan")


def level_setup_seeds():
    # Tag 'L': the codes and floats of 128, the floats of 130, the codes of 132, PV unit, PV
    # device variable, SV unit, the ten list rows (0xFF: none), then the typed texts.
    le = lambda *v: struct.pack("<%df" % len(v), *v)
    codes128 = bytes([61, 41, 45, 45, 45, 32, 32, 32, 248])
    floats128 = le(2.27, 1.61, 0.356, 0.2032, 0.0, 20.0, 0.0, 0.0, 1.2)
    floats130 = le(0.0, 60.0, 85.0, 0.0, 0.0, 150.0, 0.0, 0.0, 0.0, 0.5, 250.0, 0.01, 1.0, 0, 0, 0, 0, 0, 0, 2.5)
    codes132 = bytes([2, 61, 41, 45, 0, 0, 0, 0, 0x0F, 0x0F, 1, 1, 248, 0, 0])
    record = codes128 + floats128 + floats130 + codes132 + bytes([45, 1, 32])
    write("level_pages_fuzzer", "setup_changed",
          b"L" + record + bytes([2, 0, 0xFF, 1, 0, 0, 0, 0, 1, 2])
          + b"0.4\n2.27\n1,5\n1\n0.000000\n\n-10\n0.25\n32.001\n0.2")
    write("level_pages_fuzzer", "setup_untouched", b"L" + record + bytes([0xFF] * 10))


def level_alarm_set_seeds():
    # Tag 'V': PV device variable, the two deadbands, the two enable bytes, the limits of 145 and
    # their units, the eight marks, then the typed texts.
    le = lambda *v: struct.pack("<%df" % len(v), *v)
    limits = le(1.9, 2.0, 0.1, 0.0, 1.9, 2.0, 0.1, 0.0, 1.1, 1.2, 0.7, 0.6, 120, 150, -20, -40, 75, 85, -30, -40)
    record = bytes([1]) + le(0.01, 1.0) + bytes([0xAF, 0x5F]) + limits + bytes([45, 45, 90, 32, 32])
    write("level_pages_fuzzer", "alarm_set_changed",
          b"V" + record + bytes([0x5A]) + b"2.5\n1.9\n0.2\n-0.5\n1,5\n130\n\n80\n-35\n2")
    write("level_pages_fuzzer", "alarm_set_temperature_pv", b"V" + bytes([3]) + record[1:] + bytes([0xFF]) + b"5\nx")


def level_alarm_view_seeds():
    # Tag 'A': rounds of three bytes, the send result and the two status bytes of the answer.
    write("level_pages_fuzzer", "alarm_view_rounds",
          b"A" + bytes([0xF0, 0x01, 0x80, 0xF0, 0xC0, 0x01, 0x00, 0x3F, 0xFF]))


def point_file_seeds():
    # Calibration point files as the page writes them: a header, per device its address and
    # sensor serial, ten lines of standard pressure, pressure, up- and down-travel reading, an
    # empty line, then (the fuller build) the check-state line.
    def block(address, serial, table, offset):
        lines = ["%d %06X" % (address, serial)]
        for k in range(10):
            p = table[k] if k < len(table) else 0.0
            up = p + offset if k < len(table) else 0.0
            lines.append("%f, %f, %f, %f" % (p, p, up, up - 0.125 if k < len(table) else 0.0))
        return lines + [""]
    table = [-50.0, 0.0, 50.0, 100.0]
    lines = ["2, 2"] + block(6, 0xA006, table, 0.25) + block(7, 0xA007, table, -0.5) + ["1"]
    write("plugins_point_file_fuzzer", "two_devices_crlf", ("\r\n".join(lines) + "\r\n").encode())
    lines = ["1, 0"] + block(4, 0xC0A6, [0.0, 200.0], 0.5)
    write("plugins_point_file_fuzzer", "earlier_build_lf", ("\n".join(lines) + "\n").encode())
    # Temperature calibration files (".tcd"): standard temperature twice, the measured value and
    # the carried fourth column, no check-state line; one with a device id of 0.
    def tcd_block(address, device_id, table, offset):
        lines = ["%d %06X" % (address, device_id)]
        for k in range(10):
            t = table[k] if k < len(table) else 0.0
            lines.append("%f, %f, %f, %f" % (t, t, t + offset if k < len(table) else 0.0, 0.0))
        return lines + [""]
    table = [-20.0, 0.0, 20.0, 100.0]
    lines = ["2, 2"] + tcd_block(2, 0x1234, table, 0.125) + tcd_block(13, 0x0DE4A7, table, -0.25)
    write("plugins_point_file_fuzzer", "temperature_two_devices", ("\r\n".join(lines) + "\r\n").encode())
    lines = ["1, 0"] + tcd_block(3, 0, [0.0, 50.0], 0.5)
    write("plugins_point_file_fuzzer", "temperature_device_id_zero", ("\r\n".join(lines) + "\r\n").encode())


def workbook_seeds():
    # Workbooks as the precision test meets them: the shape of the program's template (inline
    # strings, styles) and that of other writers (shared strings, a formula, rows without numbers).
    import io
    import zipfile
    ct = ('<?xml version="1.0" encoding="UTF-8"?><Types xmlns="http://schemas.openxmlformats.org/package/2006/content-types">'
          '<Default Extension="rels" ContentType="application/vnd.openxmlformats-package.relationships+xml"/>'
          '<Default Extension="xml" ContentType="application/xml"/>'
          '<Override PartName="/xl/workbook.xml" ContentType="application/vnd.openxmlformats-officedocument.spreadsheetml.%s.main+xml"/>'
          '</Types>')
    rels = ('<?xml version="1.0"?><Relationships xmlns="http://schemas.openxmlformats.org/package/2006/relationships">'
            '<Relationship Id="rId1" Type="http://schemas.openxmlformats.org/officeDocument/2006/relationships/officeDocument" Target="xl/workbook.xml"/></Relationships>')
    workbook = ('<?xml version="1.0"?><workbook xmlns="http://schemas.openxmlformats.org/spreadsheetml/2006/main" '
                'xmlns:r="http://schemas.openxmlformats.org/officeDocument/2006/relationships"><sheets>'
                '<sheet name="sheet1" sheetId="1" r:id="rId1"/></sheets></workbook>')
    wbrels = ('<?xml version="1.0"?><Relationships xmlns="http://schemas.openxmlformats.org/package/2006/relationships">'
              '<Relationship Id="rId1" Type="http://schemas.openxmlformats.org/officeDocument/2006/relationships/worksheet" Target="worksheets/sheet1.xml"/>'
              '<Relationship Id="rId2" Type="http://schemas.openxmlformats.org/officeDocument/2006/relationships/sharedStrings" Target="sharedStrings.xml"/>'
              '</Relationships>')
    shared = ('<?xml version="1.0"?><sst xmlns="http://schemas.openxmlformats.org/spreadsheetml/2006/main">'
              '<si><t>Manufacturer</t></si><si><r><t>Rich</t></r></si></sst>')
    inline = ('<?xml version="1.0"?><worksheet xmlns="http://schemas.openxmlformats.org/spreadsheetml/2006/main">'
              '<cols><col min="1" max="3" width="20"/></cols><sheetData>'
              '<row r="5"><c r="B5" t="inlineStr"><is><t>Manufacturer</t></is></c><c r="C5" s="1"/></row>'
              '<row r="20"><c r="A20" s="2"/><c r="B20"><v>1</v></c></row></sheetData></worksheet>')
    foreign = ('<?xml version="1.0"?><x:worksheet xmlns:x="http://schemas.openxmlformats.org/spreadsheetml/2006/main"><x:sheetData>'
               '<x:row r="5"><x:c r="B5" t="s"><x:v>0</x:v></x:c><x:c r="C5"><x:f>1+1</x:f><x:v>2</x:v></x:c></x:row>'
               '<x:row><x:c t="s"><x:v>1</x:v></x:c><x:c t="b"><x:v>1</x:v></x:c></x:row></x:sheetData></x:worksheet>')

    def package(kind, sheet):
        out = io.BytesIO()
        with zipfile.ZipFile(out, "w", zipfile.ZIP_DEFLATED) as z:
            for name, text in (("[Content_Types].xml", ct % kind), ("_rels/.rels", rels), ("xl/workbook.xml", workbook),
                               ("xl/_rels/workbook.xml.rels", wbrels), ("xl/sharedStrings.xml", shared),
                               ("xl/worksheets/sheet1.xml", sheet)):
                z.writestr(zipfile.ZipInfo(name, date_time=(2024, 3, 5, 14, 7, 8)), text, zipfile.ZIP_DEFLATED)
        return out.getvalue()

    write("plugins_report_workbook_fuzzer", "template_form", package("sheet", inline))
    write("plugins_report_workbook_fuzzer", "other_writers", package("template", foreign))
    # Sheet parts alone, which the target also reads unzipped: the plain form, elements nested
    # past the reader's depth, and a document type declaring entities (refused in a workbook).
    write("plugins_report_workbook_fuzzer", "sheet_part", inline.encode())
    deep = ('<?xml version="1.0"?><worksheet xmlns="http://schemas.openxmlformats.org/spreadsheetml/2006/main">'
            '<sheetData><row r="1"><c r="A1" t="inlineStr"><is><t>' + '<x>' * 300 + '</x>' * 300
            + '</t></is></c></row></sheetData></worksheet>')
    write("plugins_report_workbook_fuzzer", "sheet_deep", deep.encode())
    entities = ('<?xml version="1.0"?><!DOCTYPE worksheet [<!ENTITY a "aaaaaaaa"><!ENTITY b "&a;&a;&a;&a;">]>'
                '<worksheet xmlns="http://schemas.openxmlformats.org/spreadsheetml/2006/main"><sheetData>'
                '<row r="1"><c r="A1" t="inlineStr"><is><t>&b;&b;</t></is></c></row></sheetData></worksheet>')
    write("plugins_report_workbook_fuzzer", "sheet_entities", entities.encode())


def tt_temperature_seeds():
    # Entry 'Q': the earliest transmitters' PV settings checks. Long address E4 A7 (six units),
    # PV types, point 1, value, lower and upper range value, then the shown and typed texts.
    be = lambda *v: struct.pack(">%df" % len(v), *v)
    head = bytes([0xE4, 0xA7, 0, 4, 1]) + be(1.0, 0.0, 100.0)
    texts = b"2.0\x0032\x00400.000\x00400.000\x00-50.000\x00-50.000"
    write("temperature_pages_fuzzer", "pv_settings_damping", b"Q" + head + texts)
    zero_span = bytes([0xE0, 0xD0, 1, 1, 2]) + be(5.0, 5.0, 5.0)
    write("temperature_pages_fuzzer", "pv_settings_zero_span", b"Q" + zero_span + b"1\x00-1\x00x\x00y\x00\x00")
    # Entry 'P': the dual-sensor PV settings checks. Second sensor flag, unit, high and low alarm current.
    write("temperature_pages_fuzzer", "dual_pv_settings", b"P" + bytes([1, 32]) + b"21.75\x003.75")
    write("temperature_pages_fuzzer", "dual_pv_settings_one_sensor", b"P" + bytes([0, 36]) + b"23.01\x003.49")
    # Entry 'E': the earliest transmitters' sensor page. Type, raw reading and resistance, sensor,
    # shown, chosen and device codes (0xFF: no selection), channel state, then the R0 text.
    write("temperature_pages_fuzzer", "earliest_sensor_calc",
          b"E" + bytes([5]) + be(0.5, 100.4) + bytes([0, 5, 3, 1, 6, 0xFF, 1, 5, 3, 1, 9]) + b"1.1")
    write("temperature_pages_fuzzer", "earliest_sensor_unselected",
          b"E" + bytes([16]) + be(6.5, 0.0) + bytes([1, 5, 3, 1, 0xFF, 4, 0xFF, 5, 3, 7, 3]) + b"1.1001")


def sensor_page_seeds():
    # Tag 'S', the page's flags, answers [command][length][data] up to a length of 0xFF, then the
    # typed texts: fixed value, R0, four real values, level value.
    def be(*values):
        return b"".join(struct.pack(">f", v) for v in values)

    sensor0 = bytes([0, 5, 3, 1, 0]) + struct.pack(">I", 8473108) + be(0.0, 1.0, 850.0, -200.0, 10.0) + bytes([32])
    sensor1 = bytes([1, 13, 2, 2, 0]) + struct.pack(">I", 8408858) + be(21.5, 1.0, 1372.0, -200.0, 10.0) + bytes([32])
    answers = (bytes([141, 8]) + be(-40.0, 85.0) + bytes([132, 30]) + sensor0 + bytes([132, 30]) + sensor1
               + bytes([223, 17, 0]) + be(401.5, 1601.0, 3201.0, 15.5) + bytes([185, 1, 1]) + bytes([0, 0xFF]))
    texts = b"\n".join([b"30", b"1.05", b"420", b"1600", b"3200", b"15", b"0.000"])
    write("temperature_pages_fuzzer", "sensor_page_dual", b"S" + bytes([0x08 | 0x02]) + answers + texts)
    write("temperature_pages_fuzzer", "sensor_page_zv718", b"S" + bytes([0x01]) + answers + b"nan\n0.89\n-0")


def level_factory_seeds():
    # Tag 'F': the angles and voltages (big-endian), then the record's identifier, parameters,
    # settings and factory values (the record's host order) as the simulated displacer's answers
    # leave them, then typed texts.
    be = lambda *v: struct.pack(">%df" % len(v), *v)
    le = lambda *v: struct.pack("<%df" % len(v), *v)
    numbers = be(-6.0, 6.0, -100.0, 100.0)
    parameters = le(2.27, 1.61, 0.356, 0.2032, 0.0, 20.0, 0.0, 21.5, 1.2)
    settings = le(*([0.0] * 10 + [250.0] + [0.0] * 8 + [2.5]))
    factory = le(0.0, 0.06, 1.68e-4, 0.0)
    texts = "1193046\n16777216\n-1\n12a\n0.06\nnan\n 20 \n1e39".encode()
    write("level_pages_fuzzer", "factory_defaults",
          b"F" + numbers + bytes([0xA0, 0xB0, 0xC1]) + parameters + settings + factory + texts)
    write("level_pages_fuzzer", "factory_equal_voltages",
          b"F" + be(20.0, 80.0, 990.0, 990.0) + bytes([0xFF, 0xFF, 0xFF]) + bytes(132) + b"0\n00000000")


def level_trouble_seeds():
    # Tag 'T': where the round is stopped, each reply's send result, then the record (host order):
    # alarm selection code, settings, the four diagnostic groups, the write counters as received.
    le = lambda *v: struct.pack("<%df" % len(v), *v)
    settings = le(*([0.75, 60.0, 85.0, 0.0, 0.0, 150.0] + [0.0] * 4 + [250.0] + [0.0] * 8 + [2.5]))
    groups = le(2.5, 1.8, 13.4, 0.57, 0.85, 1.37, 0.625, 1.25, 20.0, 0.0289, 0.0361, 0.2032, 0.0, 1.0, 0.0, 0.0)
    counters = bytes([1, 2, 3, 4, 5, 6])
    write("level_pages_fuzzer", "trouble_whole_round",
          b"T" + bytes([11]) + bytes([0xF0] * 11) + bytes([0]) + settings + groups + counters)
    write("level_pages_fuzzer", "trouble_silent_stopped",
          b"T" + bytes([4]) + bytes([0xFE] * 11) + bytes([2]) + le(*([float("nan")] * 20)) + bytes(64) + bytes([0xFF] * 6))


def show_win_item_and_trim_seeds():
    # The LCD window page ('W'): the length of a display time, the time, then (window, code) pairs
    # of window choices (the top bit of the first picks the source list); the trim
    # page ('C'): a typed current.
    choices = bytes([0x81, 3, 0x02, 2, 0x84, 7, 0x00, 1])
    write("temperature_pages_fuzzer", "lcd_windows", b"W\x02" + b"60" + choices)
    write("temperature_pages_fuzzer", "lcd_time_out_of_range", b"W\x02" + b"61" + bytes([0x85, 9, 0x00, 0xFF]))
    for name, text in (("trim_four", b"4.0"), ("trim_gain", b"19.985"), ("trim_zero", b"1e-8")):
        write("temperature_pages_fuzzer", name, b"C" + text)
    # The temperature calibration page ('K'): a sample of command 183 (20.125), and stored points
    # of command 142: five points of (100.0, 100.5), and a point count of 11.
    write("temperature_pages_fuzzer", "calibration_sample", b"K" + bytes([0x41, 0xA1, 0x00, 0x00]))
    write("temperature_pages_fuzzer", "calibration_stored_point",
          b"K" + bytes([5, 0, 0x42, 0xC8, 0, 0, 0x42, 0xC9, 0, 0]))
    write("temperature_pages_fuzzer", "calibration_eleven_points",
          b"K" + bytes([11, 0, 0x42, 0xC8, 0, 0, 0x42, 0xC9, 0, 0]))


def level_wizard_seeds():
    # Tag 'W': the wizards' numbers (big-endian), application, SG entries read, then the record from
    # offset 852 (host order): parameter units and values, settings, the three compensation tables.
    be = lambda *v: struct.pack(">%df" % len(v), *v)
    le = lambda *v: struct.pack("<%df" % len(v), *v)
    numbers = be(35.0, 0.1, 0.3, 1.0, 2.0, 1.0, 0.8, 2.0, 1.0, 0.8)
    units = bytes([61, 92, 45, 45, 45, 32, 32, 32, 248]) + bytes(3)
    parameters = le(2.0, 0.001, 0.4, 0.2, 0.0, 20.0, 0.0, 0.0, 1.2)
    tables = b"".join(le(10.0 * e, sg) for sg in (0.8, 1.0, 1.0) for e in range(10))
    write("level_pages_fuzzer", "wizard_level_full_tables",
          b"W" + numbers + bytes([0, 10]) + units + parameters + bytes(80) + tables)
    write("level_pages_fuzzer", "wizard_unknown_application",
          b"W" + be(*([float("nan")] * 10)) + bytes([7, 0]) + bytes(200))


def level_setup_wizard_seeds():
    # Tag 'U': the range (big-endian), application, PV unit and device variable, the PV unit row,
    # the unit rows shown and chosen, the action, the compensation answer, the number of steps, then
    # the range texts shown and typed and the dimension texts shown and typed.
    be = lambda *v: struct.pack(">%df" % len(v), *v)
    write("level_pages_fuzzer", "setup_wizard_ft_to_mm",
          b"U" + be(1.0, 0.0) + bytes([0, 44, 0, 4, 1, 0, 1, 1, 0, 4, 0, 1, 18])
          + b"1.000\n0.000\n304.800\n0.000\n2.270000\n1.610000\n0.356000\n0.203200\n5\n1.610000\n0.356000\n0.2032")
    write("level_pages_fuzzer", "setup_wizard_reverse_unknown_application",
          b"U" + be(0.0, 2.0) + bytes([7, 0, 7, 0xFF, 0xFF, 0xFF, 0xFF, 2, 3, 5, 1, 1, 14])
          + b"2.000\n0.000\n1,5\n\nnan\n1\n\n-0\ninf\n1e39\n0x10\n-0")


def level_table_seeds():
    # Tag 'G': the column edited, the application, the table written, the rows' marks and count,
    # the two SGs (big-endian), then the cell's text and the typed text apart at a 0 byte.
    be = lambda *v: struct.pack(">%df" % len(v), *v)
    write("level_pages_fuzzer", "tables_interface_edit",
          b"G" + bytes([2, 1, 0, 0x09, 10]) + be(1.0, 0.8) + b"0.800\x000.80001")
    write("level_pages_fuzzer", "tables_level_not_a_number",
          b"G" + bytes([1, 0, 2, 0xFF, 12]) + be(float("nan"), 1.0) + b"20.0\x001,5")


def zv718_sensor_page_seeds():
    # Tag 'Z', the flags (sensor, mode chosen), the device's type, wires, mode, the unit, the type
    # chosen, then the typed texts: fixed value, 500, 2000, 4000 ohm, mV.
    zv718 = "temperature_pages_fuzzer"
    write(zv718, "zv718_fixed_value_edge", b"Z" + bytes([0x04, 17, 2, 2, 32, 17]) + b"85\n490\n1900\n3900\n19")
    write(zv718, "zv718_mode_of_a_resistance", b"Z" + bytes([0x03, 8, 3, 1, 32, 8]) + b"95.1\n349\n2000\n2500\n10")
    write(zv718, "zv718_millivolt_unit", b"Z" + bytes([0x00, 13, 2, 0, 36, 13]) + b"-0\n400\n1600\n3200\nnan")


if __name__ == "__main__":
    lzma_seeds()
    language_seeds()
    oem_seeds()
    ini_seeds()
    setting_seeds()
    history_seeds()
    rcv_seeds()
    parser_seeds()
    device_view_seeds()
    workbook_seeds()
    point_file_seeds()
    tt_temperature_seeds()
    level_setup_seeds()
    sensor_page_seeds()
    level_factory_seeds()
    level_trouble_seeds()
    show_win_item_and_trim_seeds()
    level_wizard_seeds()
    level_setup_wizard_seeds()
    level_alarm_set_seeds()
    level_alarm_view_seeds()
    level_table_seeds()
    zv718_sensor_page_seeds()
