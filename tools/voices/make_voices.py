#!/usr/bin/env python3
"""Speaks the heroines' lines into the demo title's voice files.

make_voices.py [options] MANIFEST DATA_DIR CACHE_DIR

MANIFEST is storyc's voices.tsv: voice, scene voice name, number, where,
reading, text. A line's reading is the one written beside it in the story (《》),
else the reader's, with the words of the readings dictionary (--readings,
word<TAB>kana) put in as kana first. Each file DATA_DIR/VOICE/<voice>/<scene>/<number>.WMA is a copy
of a cached clip named by the hash of what it says and how, so a line that
moved to another number is copied again, not spoken again; only new or changed
lines run the reader (mecab), espeak-ng and ffmpeg. Story text is outside input: it
reaches the programs only through stdin, never a shell or a file name.
"""

import argparse
import concurrent.futures
import ctypes
import ctypes.util
import hashlib
import os
import re
import shutil
import subprocess
import sys
import tempfile
import wave

# Pitch (0-99) and words per minute of each heroine, over espeak-ng's female variants.
VOICES = {
    "QUILBE": ("ja+f2", 58, 150),
    "PORVIN": ("ja+f4", 76, 178),
    "NESSEL": ("ja+f3", 64, 128),
    "TAVA": ("ja+f5", 46, 160),
}
# Raised when the way a clip is made changes, so that every clip is made again.
RECIPE = "1"
CHUNK = 48  # clips encoded by one ffmpeg run, which costs a start-up of its own
IPADIC = "/var/lib/mecab/dic/ipadic-utf8"
NAME = re.compile(r"^[A-Z0-9-]+$")
NUMBER = re.compile(r"^[0-9]{3,}$")

VOWEL_OF = {}
for vowel, row in {
    "あ": "あかさたなはまやらわがざだばぱぁゃゎ",
    "い": "いきしちにひみりぎじぢびぴぃ",
    "う": "うくすつぬふむゆるぐずづぶぷぅゅゔっ",
    "え": "えけせてねへめれげぜでべぺぇ",
    "お": "おこそとのほもよろをごぞどぼぽぉょ",
}.items():
    for kana in row:
        VOWEL_OF[kana] = vowel
PUNCTUATION = {"、": ", ", "。": ". ", "！": "! ", "？": "? ", "…": " ", "―": " ", "　": " ", "，": ", ", "．": ". "}


def speakable(kana):
    """Hiragana and pauses only: the Japanese voice reads nothing else as Japanese."""
    out = []
    for ch in kana:
        code = ord(ch)
        if 0x30A1 <= code <= 0x30F6:  # katakana to hiragana
            ch = chr(code - 0x60)
        if 0x3041 <= ord(ch) <= 0x3096:
            out.append(ch)
        elif ch == "ー" and out and out[-1] in VOWEL_OF:
            out.append(VOWEL_OF[out[-1]])
        elif ch in PUNCTUATION or ch in ",.!?":
            out.append(PUNCTUATION.get(ch, ch + " "))
    text = "".join(out).strip(" ,.")
    return text if any(0x3041 <= ord(c) <= 0x3096 for c in text) else ""


def read_manifest(path):
    rows = []
    with open(path, encoding="utf-8") as f:
        for number, line in enumerate(f, 1):
            fields = line.rstrip("\n").split("\t")
            if len(fields) != 6:
                sys.exit(f"{path}:{number}: a row has six fields")
            voice, scene, file_number, where, reading, text = fields
            if voice not in VOICES or not NAME.match(scene) or not NUMBER.match(file_number):
                sys.exit(f"{path}:{number}: no voice file can be named from this row")
            rows.append((voice, scene, file_number, where, reading, text))
    return rows


KANA = re.compile(r"^[\u3041-\u3096\u30a1-\u30fa\u30fc]+$")
NUMERALS = set("〇一二三四五六七八九十百千万")


def is_kanji(ch):
    return "\u4e00" <= ch <= "\u9fff" or ch in "々〆"


def read_dictionary(path):
    """word -> kana from a readings file; a malformed line stops the build with its line number."""
    words = {}
    if not path:
        return words
    try:
        with open(path, encoding="utf-8") as f:
            lines = f.read().split("\n")
    except (OSError, UnicodeDecodeError) as error:
        sys.exit(f"{path}: cannot be read as UTF-8 text ({error})")
    for number, line in enumerate(lines, 1):
        line = line.rstrip("\r")
        if not line.strip() or line.startswith("#"):
            continue
        fields = line.split("\t")
        if len(fields) != 2 or not fields[0] or not KANA.match(fields[1]):
            sys.exit(f"{path}:{number}: a reading is written WORD<TAB>KANA (hiragana or katakana)")
        if fields[0] in words:
            sys.exit(f"{path}:{number}: '{fields[0]}' has a reading already")
        words[fields[0]] = fields[1]
    return words


def with_dictionary(text, words):
    """The text with each dictionary word standing alone replaced by its kana, longest first."""
    if not words:
        return text
    longest = max(len(w) for w in words)
    out = []
    i = 0
    while i < len(text):
        for length in range(min(longest, len(text) - i), 0, -1):
            word = text[i : i + length]
            if word not in words:
                continue
            before = text[i - 1] if i > 0 else ""
            after = text[i + length] if i + length < len(text) else ""
            # Inside a longer word the reader knows better: 灯台守, 三十日.
            joined_before = before and (before in NUMERALS if word[0] in NUMERALS else is_kanji(before))
            joined_after = after and is_kanji(word[-1]) and is_kanji(after)  # 灯る星 stands alone
            if joined_before or joined_after:
                continue
            out.append(words[word])
            i += length
            break
        else:
            out.append(text[i])
            i += 1
    return "".join(out)


def clip_key(voice, reading, text):
    # Lines that no single text can voice (paths disagree) and lines with nothing to say are silent.
    said = f"{VOICES[voice]}\0{reading}\0{text}" if (reading or text) else "silence"
    return hashlib.sha1(f"{RECIPE}\0{said}".encode()).hexdigest()


def read_aloud(mecab, texts):
    """Kana readings of the texts, one mecab run for all."""
    if not texts:
        return []
    command = [mecab, "-Oyomi"]
    if os.path.isdir(IPADIC):  # readings come from its dictionary; another may be the default
        command += ["-d", IPADIC]
    done = subprocess.run(command, input="\n".join(texts) + "\n", capture_output=True, text=True, check=True)
    lines = done.stdout.split("\n")[: len(texts)]
    if len(lines) != len(texts):
        sys.exit("mecab gave fewer readings than lines")
    return lines


def write_silence(path, seconds=0.3, rate=22050):
    with wave.open(path, "wb") as w:
        w.setnchannels(1)
        w.setsampwidth(2)
        w.setframerate(rate)
        w.writeframes(b"\0\0" * int(rate * seconds))


class Speaker:
    """espeak-ng's library in this process: one start-up for many lines, unlike a run of the program per line."""

    AUDIO_OUTPUT_SYNCHRONOUS, RATE, PITCH, POS_CHARACTER, CHARS_UTF8 = 2, 1, 3, 1, 1

    def __init__(self, library):
        self.lib = ctypes.CDLL(library or ctypes.util.find_library("espeak-ng") or "libespeak-ng.so.1")
        self.rate = self.lib.espeak_Initialize(self.AUDIO_OUTPUT_SYNCHRONOUS, 0, None, 0)
        if self.rate <= 0:
            raise RuntimeError("espeak-ng did not start")
        self.samples = []
        callback_type = ctypes.CFUNCTYPE(ctypes.c_int, ctypes.POINTER(ctypes.c_short), ctypes.c_int, ctypes.c_void_p)
        self.callback = callback_type(self._take)  # kept alive as long as the library may call it
        self.lib.espeak_SetSynthCallback(self.callback)

    def _take(self, wav, count, events):
        if count > 0:
            self.samples.append(ctypes.string_at(wav, count * 2))
        return 0

    def speak(self, voice, kana, path):
        variant, pitch, speed = VOICES[voice]
        if self.lib.espeak_SetVoiceByName(variant.encode()) != 0:
            raise RuntimeError(f"espeak-ng has no voice {variant}")
        self.lib.espeak_SetParameter(self.RATE, speed, 0)
        self.lib.espeak_SetParameter(self.PITCH, pitch, 0)
        self.samples = []
        text = kana.encode()
        self.lib.espeak_Synth(text, len(text) + 1, 0, self.POS_CHARACTER, 0, self.CHARS_UTF8, None, None)
        self.lib.espeak_Synchronize()
        with wave.open(path, "wb") as w:
            w.setnchannels(1)
            w.setsampwidth(2)
            w.setframerate(self.rate)
            w.writeframes(b"".join(self.samples))


speaker = None


def start_worker(library):
    global speaker
    speaker = Speaker(library)


def make_chunk(ffmpeg, cache, jobs, scratch):
    """Speaks each job to a WAV file, then encodes them all with one ffmpeg run."""
    wavs = []
    for key, voice, kana in jobs:
        wav = os.path.join(scratch, key + ".wav")
        if kana:
            speaker.speak(voice, kana, wav)
        else:
            write_silence(wav)
        wavs.append(wav)
    command = [ffmpeg, "-nostdin", "-y", "-loglevel", "error"]
    for wav in wavs:
        command += ["-i", wav]
    parts = []
    for i, (key, _, _) in enumerate(jobs):
        part = os.path.join(cache, key + ".part.wma")
        parts.append(part)
        command += ["-map", f"{i}:a", "-map_metadata", "-1", "-fflags", "+bitexact", "-flags:a", "+bitexact",
                    "-c:a", "wmav2", "-b:a", "32k", "-ac", "1", part]
    subprocess.run(command, check=True)
    for (key, _, _), part, wav in zip(jobs, parts, wavs):
        os.replace(part, os.path.join(cache, key + ".wma"))
        os.remove(wav)


def write_reading_changes(mecab, rows, words, path):
    """Each voiced line the dictionary changes: where, text, the reader's reading, the new one."""
    lines = sorted({(where, text) for _, _, _, where, reading, text in rows if text and not reading})
    changed = [(where, text, with_dictionary(text, words)) for where, text in lines]
    changed = [c for c in changed if c[2] != c[1]]
    old = read_aloud(mecab, [text for _, text, _ in changed])
    new = read_aloud(mecab, [kana_text for _, _, kana_text in changed])
    count = 0
    with open(path, "w", encoding="utf-8") as f:
        f.write("# where\ttext\treader's reading\twith the dictionary\n")
        for (where, text, _), before, after in zip(changed, old, new):
            if speakable(before) != speakable(after):
                f.write(f"{where}\t{text}\t{before}\t{after}\n")
                count += 1
    print(f"voices: {count} of {len(lines)} voiced lines read otherwise with the dictionary, listed in {path}")


def same_file(a, b):
    try:
        if os.path.getsize(a) != os.path.getsize(b):
            return False
        with open(a, "rb") as fa, open(b, "rb") as fb:
            return fa.read() == fb.read()
    except OSError:
        return False


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--espeak-library", default="")
    parser.add_argument("--mecab", default="mecab")
    parser.add_argument("--ffmpeg", default="ffmpeg")
    parser.add_argument("--jobs", type=int, default=2)
    parser.add_argument("--readings", default="", help="the readings dictionary: word<TAB>kana lines")
    parser.add_argument("--reading-changes", default="",
                        help="only write the lines the dictionary reads otherwise than the reader, to this file")
    parser.add_argument("manifest")
    parser.add_argument("data", nargs="?")
    parser.add_argument("cache", nargs="?")
    args = parser.parse_args()
    words = read_dictionary(args.readings)
    rows = read_manifest(args.manifest)
    if args.reading_changes:
        write_reading_changes(args.mecab, rows, words, args.reading_changes)
        return
    if not args.data or not args.cache:
        parser.error("DATA_DIR and CACHE_DIR are needed to speak the lines")
    os.makedirs(args.cache, exist_ok=True)

    # The dictionary's kana go into the text the clip is keyed by and the reader reads,
    # so a new entry makes only the lines holding its word spoken again.
    rows = [(voice, scene, number, where, reading, text if reading else with_dictionary(text, words))
            for voice, scene, number, where, reading, text in rows]
    keys = [clip_key(voice, reading, text) for voice, _, _, _, reading, text in rows]
    missing = {}
    for key, (voice, _, _, _, reading, text) in zip(keys, rows):
        if key not in missing and not os.path.exists(os.path.join(args.cache, key + ".wma")):
            missing[key] = (voice, reading, text)
    to_read = sorted({text for voice, reading, text in missing.values() if text and not reading})
    readings = dict(zip(to_read, read_aloud(args.mecab, to_read)))
    jobs = [(key, voice, speakable(reading or readings.get(text, ""))) for key, (voice, reading, text) in missing.items()]
    size = max(1, min(CHUNK, -(-len(jobs) // max(1, args.jobs))))
    chunks = [jobs[i : i + size] for i in range(0, len(jobs), size)]
    with tempfile.TemporaryDirectory(dir=args.cache) as scratch:
        with concurrent.futures.ProcessPoolExecutor(max(1, args.jobs), initializer=start_worker,
                                                    initargs=(args.espeak_library,)) as pool:
            for done in [pool.submit(make_chunk, args.ffmpeg, args.cache, chunk, scratch) for chunk in chunks]:
                done.result()

    # Copy each clip to its number; forget the files and clips of lines that are gone.
    made_list = os.path.join(args.cache, "installed.txt")
    before = set()
    if os.path.exists(made_list):
        with open(made_list, encoding="utf-8") as f:
            before = set(f.read().split("\n")) - {""}
    installed = set()
    copied = 0
    for key, (voice, scene, number, _, _, _) in zip(keys, rows):
        relative = os.path.join("VOICE", voice, scene, number + ".WMA")
        target = os.path.join(args.data, relative)
        clip = os.path.join(args.cache, key + ".wma")
        installed.add(relative)
        if not same_file(clip, target):
            os.makedirs(os.path.dirname(target), exist_ok=True)
            shutil.copyfile(clip, target)
            copied += 1
    for relative in before - installed:
        try:
            os.remove(os.path.join(args.data, relative))
        except FileNotFoundError:
            pass
    with open(made_list, "w", encoding="utf-8") as f:
        f.write("\n".join(sorted(installed)) + "\n")
    used = {key + ".wma" for key in keys}
    for name in os.listdir(args.cache):
        if name.endswith(".wma") and name not in used:
            os.remove(os.path.join(args.cache, name))

    silent = sum(1 for _, _, _, _, reading, text in rows if not (reading or text))
    print(f"voices: {len(rows)} files, {len(jobs)} spoken anew, {copied} copied, {silent} silent "
          f"(paths through flag branches disagree on the line)")
    for voice, scene, number, where, reading, text in rows:
        if not (reading or text):
            print(f"  VOICE/{voice}/{scene}/{number}.WMA: {where}", file=sys.stderr)


if __name__ == "__main__":
    main()
