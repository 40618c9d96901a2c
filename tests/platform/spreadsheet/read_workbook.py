"""Reads a workbook with an independent reader and prints what it holds, for the writer tests.

  read_workbook.py xls FILE    cells by xlrd (with formatting), then anything xlrd logged
  read_workbook.py xlsx FILE   cells by openpyxl
  read_workbook.py cfb FILE OUT   the "Workbook" stream of a compound file, by xlrd's own reader

Cell lines: sheets=N, then "row<TAB>column<TAB>type<TAB>format<TAB>value" per stored cell (0-based,
value with backslash, tab and newline escaped), then "log<TAB>..." lines for reader complaints.
"""
import io
import sys


def esc(s):
    return s.replace("\\", "\\\\").replace("\t", "\\t").replace("\n", "\\n")


def out(line):
    sys.stdout.buffer.write((line + "\n").encode("utf-8"))


def read_xls(path):
    import xlrd
    log = io.StringIO()
    book = xlrd.open_workbook(path, formatting_info=True, logfile=log, verbosity=0)
    out("sheets=%d" % book.nsheets)
    for sheet in book.sheets():
        for r in range(sheet.nrows):
            for c in range(sheet.row_len(r)):
                cell = sheet.cell(r, c)
                if cell.ctype == xlrd.XL_CELL_EMPTY:
                    continue
                kind = {xlrd.XL_CELL_TEXT: "text", xlrd.XL_CELL_NUMBER: "number",
                        xlrd.XL_CELL_BLANK: "blank"}.get(cell.ctype, "other")
                fmt = book.format_map[book.xf_list[cell.xf_index].format_key].format_str
                value = cell.value if isinstance(cell.value, str) else repr(cell.value)
                out("%d\t%d\t%s\t%s\t%s" % (r, c, kind, esc(fmt), esc(value)))
    for line in log.getvalue().splitlines():
        if line.strip():
            out("log\t" + esc(line))


def read_xlsx(path):
    import openpyxl
    book = openpyxl.load_workbook(path)
    out("sheets=%d" % len(book.worksheets))
    for ws in book.worksheets:
        for row in ws.iter_rows():
            for cell in row:
                if cell.value is None and not cell.has_style:
                    continue
                if cell.value is None:
                    kind, value = "blank", ""
                elif isinstance(cell.value, str):
                    kind, value = "text", cell.value
                else:
                    kind, value = "number", repr(cell.value)
                out("%d\t%d\t%s\t%s\t%s" % (cell.row - 1, cell.column - 1, kind, esc(cell.number_format),
                                            esc(value)))


def read_cfb(path, dest):
    from xlrd import compdoc
    with open(path, "rb") as f:
        data = f.read()
    log = io.StringIO()
    doc = compdoc.CompDoc(data, logfile=log)
    stream = doc.get_named_stream("Workbook")
    with open(dest, "wb") as f:
        f.write(stream if stream is not None else b"")
    for line in log.getvalue().splitlines():
        if line.strip():
            out("log\t" + esc(line))


if __name__ == "__main__":
    {"xls": read_xls, "xlsx": read_xlsx, "cfb": read_cfb}[sys.argv[1]](*sys.argv[2:])
