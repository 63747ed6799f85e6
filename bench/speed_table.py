#!/usr/bin/env python3
"""Where users wait for velscan: one small picture, a large photograph and a long document,
each case measured with two velscan programs side by side in one run and printed as one
table. BEFORE (an earlier build) and AFTER (this one) take turns with their peer (zbarimg, or
pdftoppm with zbarimg) or with their own other mode, so that a change in the machine's load
touches them alike; each figure is the median of its runs. The machine may be shared: read
the ratios. Rows:
1. the corpus, velscan -j1 --effort fast against zbarimg over the same pictures, processor
   time (velscan's worker processes counted: this process adopts and reaps them);
2. one small picture, with worker processes as by default, wall time against zbarimg and
   against its own --no-isolation;
3. the same picture with --no-isolation, wall time against zbarimg;
4. a 48 MP JPEG without barcodes (bench/bytes_per_pixel.py's, made from the largest JPEG of
   NEGATIVES), velscan -j1 --no-isolation at each effort: peak memory as bytes a pixel (the
   peak resident size less the peak on a 16 x 16 JPEG at the same effort, over the pixels),
   and zbarimg's in the same way;
5. the same runs' processor time, normal and thorough over fast;
6. bench/pdf_pages.py's two 40-page A4 PDFs at 300 dpi (scanned pages, drawn pages): the
   processor time of velscan -j1 --no-isolation over that of pdftoppm -gray -r 300 writing the
   pages plus zbarimg reading them; and velscan's peak as bytes a pixel of one gray page (its
   peak resident size less its peak on a one-page PDF drawn at 10 dpi, which has poppler at
   work but next to no pixels, over 2480 x 3508);
7. the same PDFs with worker processes, the wall time of -j2 over -j1;
8. the corpus at -j2 with worker processes over --no-isolation, wall time, at fast and at the
   default effort. At the default effort the two modes do different work (in worker
   processes the second engine looks for every code where ZBar finds nothing, in threads only
   for the codes ZBar lacks), so that ratio is not what the processes cost alone; at fast
   both do the same work;
9. whether --effort fast prints the same over the corpus before and after, byte for byte, in
   the text format (symbology and data of each barcode): JSON's other fields, such as the
   points, may differ between builds far apart for reasons of their own.
Each row gives the goal AFTER is held to, where there is one, and whether it meets it.
Usage: speed_table.py CORPUS BEFORE AFTER NEGATIVES [--runs N] [--corpus-runs N]
                      [--picture-runs N] [--picture PICTURE] [--quick]
--runs counts the 48 MP JPEG's and the PDFs' runs (default 3), --corpus-runs the corpus's (9:
its runs take a second or less, so that the machine's load moves them most), --picture-runs
the small picture's (31); --quick takes 1, 2 and 11 to try the script out. About 10 minutes on
a 2-core machine with the default runs, 5 with --quick."""

import argparse
import os
import shutil
import subprocess
import sys
import tempfile
import time
from collections import namedtuple

import bytes_per_pixel
import corpus as corpus_files
import pdf_pages
import startup
import throughput
from orphans import adopt_orphans, measure_once

Row = namedtuple("Row", "case before after goal meets")
BUILDS = ("before", "after")
EFFORTS = bytes_per_pixel.EFFORTS
PICTURE_GOAL = 1.1
BYTES_A_PIXEL_GOAL = 5.5
# A document's peak: within 2 bytes a pixel over its gray page (1 byte a pixel).
PDF_BYTES_A_PIXEL_GOAL = 3.0
THOROUGH_GOAL = 4.0
PDF_PROCESSOR_GOAL = 0.95
PDF_JOBS_GOAL = 0.6
ISOLATION_GOAL = 1.03
ZBARIMG = ["zbarimg", "--quiet", "--raw", "--nodbus"]


def meets(value, goal):
    return "yes" if value <= goal else "**no**"


def corpus_processor_row(corpus, builds, runs):
    pictures = corpus_files.all_pictures(corpus)
    commands = {name: [velscan, "-j1", "--effort=fast", "--format=raw", *pictures]
                for name, velscan in builds.items()}
    commands["zbarimg"] = [*ZBARIMG, *pictures]
    medians = throughput.interleaved_medians(commands, runs, measure_once)
    peer = medians["zbarimg"][1]
    cells = [f"{medians[b][1] / peer:.2f}x ({medians[b][1]:.2f} s / {peer:.2f} s)"
             for b in BUILDS]
    return [Row(f"1. corpus ({len(pictures)} pictures), `-j1 -e fast`, processor time over "
                "zbarimg's", *cells, "none (ZBar's own scan is most of it)", "")]


def picture_rows(picture, builds, runs):
    medians = startup.picture_medians(builds["before"], builds["after"], picture, runs)
    zbarimg = medians["zbarimg"][0]
    isolated, threads = {}, {}
    for b in BUILDS:
        isolated[b] = medians[f"{b}: velscan"][0]
        threads[b] = medians[f"{b}: velscan --no-isolation"][0]
    worst = max(isolated["after"] / zbarimg, isolated["after"] / threads["after"])
    name = os.path.basename(picture)
    return [
        Row(f"2. one small picture ({name}), worker process (default), wall: over zbarimg's, "
            "over its own `--no-isolation`'s",
            *[f"{isolated[b] / zbarimg:.2f}x, {isolated[b] / threads[b]:.2f}x "
              f"({1000 * isolated[b]:.1f} ms; zbarimg {1000 * zbarimg:.1f} ms)" for b in BUILDS],
            f"<= {PICTURE_GOAL}x both", meets(worst, PICTURE_GOAL)),
        Row("3. the same with `--no-isolation`, wall over zbarimg's",
            *[f"{threads[b] / zbarimg:.2f}x ({1000 * threads[b]:.1f} ms)" for b in BUILDS],
            "none of its own", ""),
    ]


def photograph_baselines(builds, tiny, runs):
    """Per effort and build (and "zbarimg", at fast): the median peak KiB of the read of
    TINY, in one process as the photograph's."""
    found = {}
    for effort in EFFORTS:
        commands = {b: bytes_per_pixel.command(builds[b], effort, [tiny]) for b in BUILDS}
        if effort == "fast":
            commands["zbarimg"] = [*ZBARIMG, tiny]
        found[effort] = {name: figures[1] for name, figures in
                         bytes_per_pixel.medians(commands, runs).items()}
    return found


def photograph_rows(builds, negatives, scratch, runs):
    photo, source = bytes_per_pixel.large_photograph(negatives, None, scratch)
    base = photograph_baselines(builds, bytes_per_pixel.tiny_picture("jpg", scratch), runs)
    pixels = bytes_per_pixel.LARGE_WIDTH * bytes_per_pixel.LARGE_HEIGHT
    per_pixel = {name: [] for name in (*BUILDS, "zbarimg")}
    processor = {b: [] for b in BUILDS}
    for effort in EFFORTS:
        commands = {b: bytes_per_pixel.command(builds[b], effort, [photo]) for b in BUILDS}
        if effort == "fast":
            commands["zbarimg"] = [*ZBARIMG, photo]
        for name, (cpu, peak) in bytes_per_pixel.medians(commands, runs).items():
            per_pixel[name].append(pdf_pages.bytes_a_pixel(peak - base[effort][name], pixels))
            if name in BUILDS:
                processor[name].append(cpu)
    over_fast = {b: [cpu / processor[b][0] for cpu in processor[b][1:]] for b in BUILDS}
    picture = (f"48 MP JPEG without barcodes ({os.path.basename(source)[:30]} enlarged, "
               f"{os.path.getsize(photo) / 1e6:.1f} MB)")
    return [
        Row(f"4. {picture}, peak bytes a pixel, fast / normal / thorough "
            f"(zbarimg: {per_pixel['zbarimg'][0]:.2f})",
            *[" / ".join(f"{v:.2f}" for v in per_pixel[b]) for b in BUILDS],
            f"<= {BYTES_A_PIXEL_GOAL} at every effort",
            meets(max(per_pixel["after"]), BYTES_A_PIXEL_GOAL)),
        Row("5. the same, processor time: normal / thorough over fast",
            *[" / ".join(f"{v:.2f}x" for v in over_fast[b]) + f" (fast {processor[b][0]:.2f} s)"
              for b in BUILDS],
            f"thorough <= {THOROUGH_GOAL}x", meets(over_fast["after"][1], THOROUGH_GOAL)),
    ]


def write_documents(scratch):
    """The two 40-page documents: name -> path."""
    paths = {}
    for name, make in (("scanned", pdf_pages.scanned_document),
                       ("drawn", pdf_pages.drawn_document)):
        paths[name] = os.path.join(scratch, f"{name}-{pdf_pages.PAGES}.pdf")
        with open(paths[name], "wb") as f:
            f.write(make())
    return paths


def document_baselines(builds, scratch, runs):
    """Per build: the median peak KiB of velscan reading a one-page PDF drawn at 10 dpi as
    pdf_pages.py reads its documents: poppler at work, the page's pixels next to none."""
    tiny = bytes_per_pixel.pdf_page("drawn", scratch)
    medians = bytes_per_pixel.medians(
        {b: [builds[b], *pdf_pages.VELSCAN_OPTIONS, "--dpi", "10", tiny] for b in BUILDS}, runs)
    return {b: medians[b][1] for b in BUILDS}


def document_rows(builds, documents, scratch, runs):
    base = document_baselines(builds, scratch, runs)
    processor_rows, peak_rows, found = [], [], []
    for name, pdf in documents.items():
        pages = os.path.join(scratch, name + "-pages")
        os.makedirs(pages, exist_ok=True)
        medians = pdf_pages.document_medians(pdf, pages, builds, runs)
        pair = medians["pair"][0]
        processor_rows.append(Row(
            f"6. 40-page PDF ({name}), processor time: velscan -j1 over `pdftoppm -gray -r 300` + "
            "zbarimg",
            *[f"{medians[b][0] / pair:.2f}x ({medians[b][0]:.2f} s / {pair:.2f} s)"
              for b in BUILDS],
            f"<= {PDF_PROCESSOR_GOAL}x", meets(medians["after"][0] / pair, PDF_PROCESSOR_GOAL)))
        per_pixel = {b: pdf_pages.bytes_a_pixel(medians[b][1] - base[b]) for b in BUILDS}
        peak_rows.append(Row(
            f"6. the same PDF ({name}), velscan's peak as bytes a pixel of one gray page",
            *[f"{per_pixel[b]:.2f} (peak {medians[b][1] / 1024:.0f} MiB)" for b in BUILDS],
            f"<= {PDF_BYTES_A_PIXEL_GOAL} (the gray page and 2 more)",
            meets(per_pixel["after"], PDF_BYTES_A_PIXEL_GOAL)))
        found.append(f"{name}: " + ", ".join(f"{r} {medians[r][2]}" for r in medians))
    return processor_rows + peak_rows, found


def jobs_rows(builds, documents, runs):
    rows = []
    for name, pdf in documents.items():
        # The documents' pages are in the page cache already: no warming run.
        medians = pdf_pages.jobs_medians(builds, pdf, runs, warm=False)
        ratio = {b: medians[(b, "-j2")][0] / medians[(b, "-j1")][0] for b in BUILDS}
        rows.append(Row(
            f"7. the same PDF ({name}), wall: `-j2` over `-j1`",
            *[f"{ratio[b]:.2f}x ({medians[(b, '-j2')][0]:.2f} s / "
              f"{medians[(b, '-j1')][0]:.2f} s)" for b in BUILDS],
            f"<= {PDF_JOBS_GOAL}x", meets(ratio["after"], PDF_JOBS_GOAL)))
    return rows


def isolation_rows(corpus, builds, runs):
    rows = []
    for effort, label in (([], "default effort, modes doing different work"),
                          (["--effort=fast"], "fast")):
        medians = startup.corpus_medians(builds["before"], builds["after"], corpus, effort,
                                         runs)
        ratio, walls = {}, {}
        for b in BUILDS:
            isolated = medians[f"{b}: velscan -j2"][0]
            threads = medians[f"{b}: velscan -j2 --no-isolation"][0]
            ratio[b], walls[b] = isolated / threads, (isolated, threads)
        rows.append(Row(
            f"8. corpus `-j2` ({label}), wall: worker processes over `--no-isolation`",
            *[f"{ratio[b]:.3f}x ({walls[b][0]:.2f} s / {walls[b][1]:.2f} s)" for b in BUILDS],
            f"<= {ISOLATION_GOAL}x", meets(ratio["after"], ISOLATION_GOAL)))
    return rows


def fast_output_row(corpus, builds):
    same = startup.same_output(builds["before"], builds["after"],
                               ["-j2", "-r", "--effort=fast", corpus])
    differing = [line for line, equal in same.items() if not equal]
    after = "the same" if not differing else "DIFFERENT: " + "; ".join(differing)
    return Row("9. `--effort fast` output (text) over the corpus, with and without isolation",
               "(the reference)", after, "the same as before, byte for byte",
               "**no**" if differing else "yes")


def arguments():
    parser = argparse.ArgumentParser(usage=__doc__)
    for name in ("corpus", "before", "after", "negatives"):
        parser.add_argument(name)
    parser.add_argument("--runs", type=int, default=3)
    parser.add_argument("--corpus-runs", type=int, default=9)
    parser.add_argument("--picture-runs", type=int, default=31)
    parser.add_argument("--picture", default=os.path.join(
        startup.HERE, "..", "examples", "samples", "ean13.png"))
    parser.add_argument("--quick", action="store_true")
    args = parser.parse_args()
    if args.quick:
        args.runs, args.corpus_runs, args.picture_runs = 1, 2, 11
    for path in (args.before, args.after):
        if not os.access(path, os.X_OK) or subprocess.run(
                [path, "--version"], capture_output=True, check=False).returncode != 0:
            parser.error(f"not a velscan that runs: {path}")
    for path in (args.corpus, args.negatives):
        if not os.path.isdir(path):
            parser.error(f"not a folder: {path}")
    for program in ("zbarimg", "pdftoppm", "convert", "zint", "/usr/bin/time"):
        if not shutil.which(program):
            parser.error(f"{program} is needed (zbar-tools, poppler-utils, imagemagick, zint, "
                         "time)")
    if not os.path.isfile(args.picture):
        parser.error(f"no such picture: {args.picture}")
    return args


class Progress:
    """Tells on standard error which row is measured, how long the run has taken and the
    machine's load (a row measured while other work took the cores reads worse)."""

    def __init__(self):
        self.start = time.monotonic()

    def __call__(self, what):
        print(f"[{time.monotonic() - self.start:5.0f} s, load {os.getloadavg()[0]:4.1f}] {what}",
              file=sys.stderr, flush=True)


def measure(args, scratch, progress):
    builds = {"before": args.before, "after": args.after}
    progress("--effort fast output, before and after")
    rows = [fast_output_row(args.corpus, builds)]
    progress("corpus -j1 --effort fast against zbarimg")
    rows += corpus_processor_row(args.corpus, builds, args.corpus_runs)
    progress("one small picture")
    rows += picture_rows(args.picture, builds, args.picture_runs)
    progress("corpus -j2, worker processes against --no-isolation")
    rows += isolation_rows(args.corpus, builds, args.corpus_runs)
    progress("the 48 MP JPEG (made first)")
    rows += photograph_rows(builds, args.negatives, scratch, args.runs)
    progress("the 40-page PDFs against pdftoppm + zbarimg (made first)")
    documents = write_documents(scratch)
    document, found = document_rows(builds, documents, scratch, args.runs)
    rows += document
    progress("the 40-page PDFs, -j2 against -j1")
    rows += jobs_rows(builds, documents, args.runs)
    progress("done")
    return sorted(rows, key=lambda row: row.case[0]), found


def main():
    args = arguments()
    adopt_orphans()
    progress = Progress()
    load = os.getloadavg()[0]
    started = time.strftime("%Y-%m-%d %H:%M UTC", time.gmtime())
    with tempfile.TemporaryDirectory() as scratch:
        rows, found = measure(args, scratch, progress)
    print(f"{started}, {os.cpu_count()} cores, load average {load:.1f} at the start and "
          f"{os.getloadavg()[0]:.1f} at the end")
    print(f"before: {args.before}\nafter: {args.after}")
    print(f"medians of interleaved runs: the 48 MP JPEG and the PDFs {args.runs}, the corpus "
          f"{args.corpus_runs}, the small picture {args.picture_runs}\n")
    print("| case | before | after | goal | after meets it |")
    print("|---|---|---|---|---|")
    for row in rows:
        print(f"| {' | '.join(row)} |")
    print("\nBytes a pixel: velscan -j1 --no-isolation, its peak resident size (GNU time) less "
          "its peak on a tiny picture of the same kind, over the pixels. The 48 MP JPEG: less "
          "the peak on a 16 x 16 JPEG at the same effort, over 8000 x 6000 (zbarimg's likewise); "
          "a PDF: less the peak on a one-page PDF drawn at 10 dpi, over one gray page of "
          "2480 x 3508.")
    print("Processor time: user + system of every process of the run, velscan's worker "
          "processes too; the PDF rows' velscan reads in one process (-j1 --no-isolation), the "
          "pair's times are added.")
    print("Barcodes found on the PDFs: " + "; ".join(found))


if __name__ == "__main__":
    main()
