"""Open JTalk's reading of a Japanese text, from its own dictionary (open-jtalk-mecab-naist-jdic), through MeCab.

Open JTalk turns half-width characters into full-width ones before it looks a text up, looks every
word up in its dictionary, and reads numbers and Latin letters by its own rules. This module does
the first two with the same dictionary, and reads numbers and letters one character at a time,
which gives the same number of morae for the short numbers the program says. It needs the
`mecab` command and the dictionary; MeCab wants a `dicrc` beside the dictionary, which Debian's
package leaves out, so a private copy of the dictionary's folder (links) with one is made.
"""
import os
import subprocess

DICTIONARY = "/var/lib/mecab/dic/open-jtalk/naist-jdic"

DIGITS = ["ゼロ", "イチ", "ニ", "サン", "ヨン", "ゴ", "ロク", "ナナ", "ハチ", "キュウ"]
LETTERS = dict(zip("ABCDEFGHIJKLMNOPQRSTUVWXYZ",
                   ["エー", "ビー", "シー", "ディー", "イー", "エフ", "ジー", "エイチ", "アイ", "ジェー", "ケー", "エル",
                    "エム", "エヌ", "オー", "ピー", "キュー", "アール", "エス", "ティー", "ユー", "ブイ", "ダブリュー",
                    "エックス", "ワイ", "ゼット"]))
BEFORE_TEN = {"1": "イッ", "6": "ロッ", "8": "ハッ"}
SMALL = set("ャュョァィゥェォヮ")
PAUSE = "、"  # where the voice pauses: punctuation and spaces


def available():
    return os.path.exists(f"{DICTIONARY}/sys.dic") and subprocess.run(
        ["sh", "-c", "command -v mecab"], capture_output=True).returncode == 0


def fullwidth(text):
    return "".join(chr(ord(c) + 0xFEE0) if "!" <= c <= "~" else "　" if c == " " else c for c in text)


class Reader:
    def __init__(self, folder):
        self.dictionary = os.path.join(folder, "naist-jdic")
        os.makedirs(self.dictionary, exist_ok=True)
        for name in os.listdir(DICTIONARY):
            link = os.path.join(self.dictionary, name)
            if not os.path.lexists(link):
                os.symlink(os.path.join(DICTIONARY, name), link)
        with open(os.path.join(self.dictionary, "dicrc"), "w") as dicrc:
            dicrc.write("cost-factor = 800\nbos-feature = BOS/EOS,*,*,*,*,*,*,*,*\n")

    def words(self, text):
        """(surface, reading) for each word of TEXT as the dictionary cuts it; the reading is the
        pronunciation (は as ワ), a pause for punctuation and spaces, or None for a word the dictionary
        does not know."""
        out = subprocess.run(["mecab", "-d", self.dictionary], input=fullwidth(text) + "\n",
                             capture_output=True, text=True, check=True).stdout
        words = []
        for line in out.splitlines():
            if line == "EOS" or "\t" not in line:
                continue
            surface, features = line.split("\t", 1)
            fields = features.split(",")
            if fields[0] == "記号" and not all("ァ" <= c <= "ヶ" or "ぁ" <= c <= "ゖ" for c in surface):
                words.append((surface, PAUSE))
            elif len(fields) > 8 and fields[8] != "*":
                words.append((surface, fields[8].replace("’", "")))
            else:
                words.append((surface, None))
        return words

    def reading(self, text):
        """The whole text in katakana, pauses as 、; unknown digits and letters one by one (a digit
        before 点 as Open JTalk says it: 1点3 is イッテンサン)."""
        words = self.words(text)
        said = []
        for n, (surface, reading) in enumerate(words):
            before_ten = n + 1 < len(words) and words[n + 1][0] == "点"
            digit = chr(ord(surface[-1]) - 0xFEE0) if "０" <= surface[-1] <= "９" else surface[-1]
            if before_ten and digit in BEFORE_TEN:
                said.append(self.reading(surface[:-1]) if len(surface) > 1 else "")
                said.append(BEFORE_TEN[digit])
                continue
            if reading is not None:
                said.append(reading)
                continue
            for c in surface:
                half = chr(ord(c) - 0xFEE0) if "！" <= c <= "～" else c
                if half.isdigit():
                    said.append(DIGITS[int(half)])
                elif half.upper() in LETTERS:
                    said.append(LETTERS[half.upper()])
                else:
                    said.append(c)
        # One pause for a run of them, none at the ends.
        joined = "".join(said)
        while PAUSE * 2 in joined:
            joined = joined.replace(PAUSE * 2, PAUSE)
        return joined.strip(PAUSE)


def morae(reading):
    return sum(1 for c in reading if c != PAUSE and c not in SMALL)


def pauses(reading):
    return reading.count(PAUSE)
