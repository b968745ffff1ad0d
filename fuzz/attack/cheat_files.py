"""A grammar-aware generator of user cheat files: cheats whose bodies are
mostly well-formed script (statements, expressions, the built-in functions
and names) with hostile values in them (addresses in and out of script
memory, the game's pointers, extreme numbers), and now and then a broken
piece: a missing semicolon, a stray brace, an unclosed comment or quote,
bytes of no character, odd line ends."""

import random

FUNCTIONS = {  # name: how many arguments it takes (a range)
    "getchar": (1, 1), "getbyte": (1, 1), "getshort": (1, 1), "getint": (1, 1), "getfloat": (1, 1),
    "setchar": (2, 6), "setbyte": (2, 6), "setshort": (2, 6), "setint": (2, 6), "setfloat": (2, 6),
    "sethex": (2, 2), "teleport": (3, 3), "off": (0, 0), "moveto": (3, 3), "move": (3, 3),
    "object": (1, 4), "selectobject": (1, 1), "propagateobject": (0, 1), "fabs": (1, 1), "sqrt": (1, 1),
    "sin": (1, 1), "cos": (1, 1), "tan": (1, 1), "min": (2, 2), "max": (2, 2), "abs": (1, 1),
    "sgn": (1, 1), "int": (1, 1), "rand": (0, 0), "memcpy": (3, 3), "memmove": (3, 3), "memset": (3, 3),
    "memcmp": (3, 3), "strcpy": (2, 2), "strncpy": (3, 3), "strcat": (2, 2), "strncat": (3, 3),
    "strcmp": (2, 2), "strncmp": (3, 3), "strchr": (2, 2), "strrchr": (2, 2), "strlen": (1, 1),
}
NAMES = ["pplayer", "pcar", "pobj", "true", "false", "NULL", "PI", "CTRL_CROSS", "CTRL_LTRIGGER",
         "buttons", "pressed", "repeat", "analogx", "analogy"]
VARIABLES = ["a", "b", "i", "n", "x", "speed", "t"]
# Places a cheat writes to do harm: the game's vehicle and player pointers,
# the time scale, the clock, the camera, object records, the display buffer.
ADDRESSES = ["0x08BC0104", "0x08BC0100", "0x08BB3B58", "0x08BB3B5C", "0x08BB3B40", "0x08BC86C0",
             "0x09900000", "0x09900004", "0x04178000", "0x08800000", "0x09FFFFFC", "0x0A000000",
             "0x07FFFFFF", "0", "-1", "pplayer + 0x34", "pplayer + 0x4E4", "pcar + 0x27C", "pcar + 0x2F0",
             "pobj + 0x140", "pplayer + 0x920"]
NUMBERS = ["0", "1", "-1", "2", "100", "0x7FFFFFFF", "0x80000000", "-2147483648", "1e30", "-1e30",
           "1e38", "3.4e38", "1e-40", "0.5", "-0.0", "360", "10000", "0xFFFF", "'ab'", "'\\n'", "1e6"]
BINARY = ["+", "-", "*", "/", "%", "<<", ">>", "&", "|", "^", "&&", "||", "==", "!=", "<", ">", "<=", ">="]
ASSIGN = ["=", "+=", "-=", "*=", "/=", "%=", "<<=", ">>=", "&=", "|=", "^="]


class Writer:
    def __init__(self, rng):
        self.rng = rng

    def pick(self, items):
        return self.rng.choice(items)

    def chance(self, p):
        return self.rng.random() < p

    def expression(self, depth=0):
        r = self.rng.random()
        if depth > 4 or r < 0.3:
            return self.pick(NUMBERS + VARIABLES + NAMES)
        if r < 0.45:
            return self.call(depth)
        if r < 0.7:
            return "%s %s %s" % (self.expression(depth + 1), self.pick(BINARY), self.expression(depth + 1))
        if r < 0.78:
            return "(%s)" % self.expression(depth + 1)
        if r < 0.85:
            return self.pick(["-", "!", "~", "+"]) + self.expression(depth + 1)
        if r < 0.9:
            return "%s ? %s : %s" % (self.expression(depth + 1), self.expression(depth + 1), self.expression(depth + 1))
        if r < 0.95:
            return self.pick(["++", "--"]) + self.pick(VARIABLES) if self.chance(0.5) else self.pick(VARIABLES) + "++"
        return self.pick(ADDRESSES)

    def call(self, depth):
        name = self.pick(list(FUNCTIONS))
        low, high = FUNCTIONS[name]
        if self.chance(0.05):
            low, high = 0, high + 2  # a wrong number of arguments
        count = self.rng.randint(low, high)
        arguments = []
        for k in range(count):
            if name == "sethex" and k == 1:
                arguments.append('"%s"' % " ".join("%02X" % self.rng.randint(0, 255) for _ in range(self.rng.randint(0, 12))))
            elif k == 0 and name.startswith(("get", "set", "mem", "str")):
                arguments.append(self.pick(ADDRESSES))
            else:
                arguments.append(self.expression(depth + 1))
        return "%s(%s)" % (name, ", ".join(arguments))

    def statement(self, depth=0):
        r = self.rng.random()
        if depth > 3 or r < 0.35:
            return "%s %s %s;" % (self.pick(VARIABLES), self.pick(ASSIGN), self.expression())
        if r < 0.5:
            return self.call(0) + ";"
        if r < 0.6:
            text = "if (%s) %s" % (self.expression(), self.statement(depth + 1))
            return text + (" else " + self.statement(depth + 1) if self.chance(0.4) else "")
        if r < 0.68:
            return "for (i = 0; i < %d; i++) %s" % (self.rng.choice([3, 10, 100, 5000]), self.statement(depth + 1))
        if r < 0.74:
            return "while (%s) %s" % (self.pick(["1", "n < 10", "x", "getint(0x08BC0104)"]), self.statement(depth + 1))
        if r < 0.82:
            return "{ %s }" % " ".join(self.statement(depth + 1) for _ in range(self.rng.randint(0, 4)))
        if r < 0.86:
            return "static %s;" % self.pick(VARIABLES)
        if r < 0.9:
            return self.pick(["break;", "continue;", "breakbreak;", "breakcontinue;", ";"])
        if r < 0.95:
            return self.pick(["// a comment\n", "/* a comment */", "/* unclosed", "#", "\"", "}", "{", "else x = 1;"])
        return self.pick(VARIABLES) + " = " + self.expression()  # no semicolon

    def body(self):
        return "\r\n".join(self.statement() for _ in range(self.rng.randint(1, 8))) + "\r\n"

    def file(self):
        parts = []
        for c in range(self.rng.randint(1, 6)):
            name = self.pick(["Cheat %d" % c, "", "x" * 80, "Ümlaut %d" % c, "Vehicle %d" % c])
            parts.append("#cheat %s\r\n%s" % (name, self.body()))
            if self.chance(0.3):
                parts.append("#off\r\n" + self.body())
        text = "".join(parts)
        if self.chance(0.1):
            text = text.replace("\r\n", self.pick(["\n", "\r"]))
        data = text.encode("utf-8")
        if self.chance(0.1):
            position = self.rng.randint(0, len(data))
            data = data[:position] + bytes(self.rng.randint(0, 255) for _ in range(4)) + data[position:]
        return data


def cheat_file(seed, n):
    """The n-th generated cheat file of a seed, as bytes."""
    return Writer(random.Random("%d/%d" % (seed, n))).file()
