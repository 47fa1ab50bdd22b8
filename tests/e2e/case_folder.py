"""Writes one end-to-end case folder in the layout that run_case.py reads
(stdin, files/, expected/stdout, expected/files/, expected/status,
expected/stderr, expected/stderr_exact, env, absent, links, stdin_as),
replacing what the folder held."""
import os
import shutil


def write_case(folder, stdin, files, stdout, out_files=None, status=0, stderr=None, env=None,
               absent=None, stderr_exact=None, links=None, stdin_as=None):
    shutil.rmtree(folder, ignore_errors=True)
    os.makedirs(os.path.join(folder, "expected"))

    def put(rel, text):
        path = os.path.join(folder, rel)
        os.makedirs(os.path.dirname(path), exist_ok=True)
        with open(path, "w") as f:
            f.write(text)

    put("stdin", stdin)
    for rel, text in files.items():
        put(os.path.join("files", rel), text)
    put(os.path.join("expected", "stdout"), stdout)
    for rel, text in (out_files or {}).items():
        put(os.path.join("expected", "files", rel), text)
    if status:
        put(os.path.join("expected", "status"), "%d\n" % status)
    if stderr:
        put(os.path.join("expected", "stderr"), stderr + "\n")
    if stderr_exact is not None:
        put(os.path.join("expected", "stderr_exact"), stderr_exact)
    if env:
        put("env", "".join(k + "=" + v + "\n" for k, v in env.items()))
    if absent:
        put("absent", "".join(a + "\n" for a in absent))
    if links:
        put("links", "".join(" ".join(link) + "\n" for link in links))
    if stdin_as:
        put("stdin_as", stdin_as + "\n")


def asterisk_warning(name, text, skip=0):
    """The line a program writes after closing the file `name` whose
    records (after the first `skip`) hold a number written as asterisks:
    the first such field.  '' when there is none."""
    lines = text.split("\n")
    for n in range(skip, len(lines)):
        c = lines[n].find("*")
        if c >= 0:
            return (" warning ... %s: values too large for their fields are written as"
                    " asterisks, first in record %d, column %d\n" % (name, n + 1, c + 1))
    return ""
