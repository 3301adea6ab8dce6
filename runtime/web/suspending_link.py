#!/usr/bin/python3
# Links a web program twice, so that Asyncify instruments only the functions that can be on the
# stack when a handler is suspended, rather than the whole program:
#     suspending_link.py LIST LINK-COMMAND...
# The first link, into a folder of its own, asks emscripten which of the imports suspend. From its
# module, with the names kept, follows every function from which one of those can be reached: by
# a direct call, or by a call through a function pointer (an invoke of the exception handling is
# one too) whose type some function of the table that is already in the list has. The list,
# written to LIST, is what the second link, the program's own, instruments. A suspension reached
# through JavaScript (the page calling the program back) is not seen: it traps, and the page
# ends the game.
import os
import re
import subprocess
import sys
import tempfile

SEED = re.compile(r"^\[asyncify\] (\S+) is an import that can change the state$")
FUNC = re.compile(r"^ \(func \$([^\s()]+)((?: \(param [^()]*\))*)(?: \(result ([^()]*)\))?")
IMPORT = re.compile(r'^ \(import "[^"]*" "[^"]*" \(func \$([^\s()]+)((?: \(param [^()]*\))*)(?: \(result ([^()]*)\))?')
TYPE = re.compile(r"^ \(type \$([^\s()]+) \(func((?: \(param [^()]*\))*)(?: \(result ([^()]*)\))?\)\)")
CALL = re.compile(r"\((?:return_)?call \$([^\s()]+)")
CALL_INDIRECT = re.compile(r"\((?:return_)?call_indirect(?: \$\S+)? \(type \$([^\s()]+)\)")
ELEM = re.compile(r"^ \(elem \(i32\.const (\d+)\)((?: \$\S+)+)\)$")
INDEX = re.compile(r"^\s*\(i32\.const (\d+)\)$")
PARAM_TYPES = re.compile(r"\(param (?:\$\S+ )?([^()]*)\)")


def unescape(name):
    return re.sub(r"\\([0-9a-f]{2})", lambda m: chr(int(m.group(1), 16)), name)


def signature(params, result):
    types = []
    for group in PARAM_TYPES.findall(params or ""):
        types += group.split()
    return (tuple(types), result or "")


def read_module(wat):
    """The imports, the functions' signatures, their direct callees, the signatures that they
    call through a pointer, and the functions of the table."""
    signatures, callees, pointer_calls, types, imports = {}, {}, {}, {}, set()
    table = {}
    current, invoke = None, None
    with open(wat) as module:
        for line in module:
            if line.startswith(" (type "):
                match = TYPE.match(line)
                if match:
                    types[match.group(1)] = signature(match.group(2), match.group(3))
            elif line.startswith(" (import "):
                match = IMPORT.match(line)
                if match:
                    name = unescape(match.group(1))
                    imports.add(name)
                    signatures[name] = signature(match.group(2), match.group(3))
            elif line.startswith(" (func "):
                match = FUNC.match(line)
                current = unescape(match.group(1))
                signatures[current] = signature(match.group(2), match.group(3))
                callees[current], pointer_calls[current] = set(), set()
            elif line.startswith(" (elem "):
                match = ELEM.match(line.rstrip("\n"))
                if match:
                    first = int(match.group(1))
                    for at, name in enumerate(match.group(2).split()):
                        table[first + at] = unescape(name[1:])
            elif current is not None:
                if invoke is not None:
                    # An invoke (a call inside a try) calls the function of the table that its
                    # first argument names: a constant for a direct call, else any function of
                    # the invoke's signature but its first parameter.
                    constant = INDEX.match(line)
                    if constant:
                        callees[current].add(("table", int(constant.group(1))))
                    else:
                        params, result = signatures[invoke]
                        pointer_calls[current].add((params[1:], result))
                    invoke = None
                for callee in CALL.findall(line):
                    callee = unescape(callee)
                    if callee.startswith("invoke_") and callee in imports:
                        invoke = callee
                    else:
                        callees[current].add(callee)
                for type_name in CALL_INDIRECT.findall(line):
                    pointer_calls[current].add(types[type_name])
    for name in callees:
        callees[name] = {table.get(callee[1], "") if isinstance(callee, tuple) else callee
                         for callee in callees[name]}
    return imports, signatures, callees, pointer_calls, set(table.values())


def suspending(seeds, imports, signatures, callees, pointer_calls, table):
    """The functions of the module, not its imports, from which a seed can be reached."""
    found = set(seeds)
    while True:
        reached = {signatures[name] for name in found & table}
        more = {name for name in callees
                if name not in found
                and (callees[name] & found or pointer_calls[name] & reached)}
        if not more:
            return found - imports
        found |= more


def main():
    listed, command = sys.argv[1], sys.argv[2:]
    output = command.index("-o") + 1
    with tempfile.TemporaryDirectory() as folder:
        first = list(command)
        first[output] = os.path.join(folder, os.path.basename(command[output]))
        first += ["-sASYNCIFY_IGNORE_INDIRECT", "-sASYNCIFY_ADVISE", "--profiling-funcs"]
        advice = subprocess.run(first, check=True, stdout=subprocess.PIPE, text=True).stdout
        seeds = {unescape(match.group(1))
                 for match in map(SEED.match, advice.splitlines()) if match}
        wasm = os.path.splitext(first[output])[0] + ".wasm"
        wat = os.path.join(folder, "module.wat")
        subprocess.run(["wasm-dis", wasm, "-o", wat], check=True)
        module = read_module(wat)
    # emscripten reads a dot in a name as a blank, and a wildcard in its place can make Asyncify
    # fail: a name with a dot (a numbered copy of a function, or "...") stays out of the list,
    # and the face stops the program if one is ever on the way to a suspension.
    with open(listed, "w") as out:
        for name in sorted(suspending(seeds, *module)):
            if "." not in name:
                out.write(name + "\n")
    sys.exit(subprocess.run(command + ["-sASYNCIFY_ONLY=@" + listed]).returncode)


if __name__ == "__main__":
    main()
