#!/usr/bin/env python3
"""Runs one end-to-end case of a program of the suite.

A case is a folder:
  stdin               the scripted standard input (optional, else empty)
  files/              input files copied into the working directory (optional)
  links               lines "symlink NAME TARGET" or "hardlink NAME TARGET",
                      made in the working directory after the files are
                      copied: NAME a symbolic link to TARGET, or a second
                      name of the file TARGET (optional)
  stdin_as            a file name: standard input is then that file of the
                      working directory, holding the text of stdin, rather
                      than a pipe (optional)
  env                 KEY=VALUE lines added to the environment; {tmp} stands
                      for the working directory (optional)
  faketime            a date for the system clock, run under faketime (optional)
  expected/stdout     standard output, compared exactly
  expected/status     exit status (optional, else 0)
  expected/stderr     text that standard error must contain (optional)
  expected/stderr_exact  standard error, compared exactly (optional)
  expected/files/     files that must exist afterwards with exactly this content
  absent              names of files that must not exist afterwards (optional)

The program runs in a fresh temporary directory.  On a mismatch the first
differing line and column are shown.
"""
import os
import shutil
import subprocess
import sys
import tempfile


def first_difference(want: bytes, got: bytes) -> str:
    wl = want.decode("latin-1").split("\n")
    gl = got.decode("latin-1").split("\n")
    for n in range(max(len(wl), len(gl))):
        w = wl[n] if n < len(wl) else "<no line>"
        g = gl[n] if n < len(gl) else "<no line>"
        if w != g:
            col = next((k for k in range(min(len(w), len(g))) if w[k] != g[k]),
                       min(len(w), len(g)))
            return (f"line {n + 1}, column {col + 1}:\n"
                    f"  expected: {w!r}\n  actual:   {g!r}")
    return "contents differ (line ends)"


def main() -> int:
    program, case = sys.argv[1], sys.argv[2]
    failures = []
    with tempfile.TemporaryDirectory(prefix="e2e-") as tmp:
        files = os.path.join(case, "files")
        if os.path.isdir(files):
            shutil.copytree(files, tmp, dirs_exist_ok=True)
        links = os.path.join(case, "links")
        if os.path.exists(links):
            for line in open(links, encoding="utf-8").read().splitlines():
                if not line.strip():
                    continue
                kind, name, target = line.split()
                if kind == "symlink":
                    os.symlink(target, os.path.join(tmp, name))
                elif kind == "hardlink":
                    os.link(os.path.join(tmp, target), os.path.join(tmp, name))
                else:
                    raise ValueError(f"{links}: unknown kind of link {kind!r}")
        env = dict(os.environ)
        env_file = os.path.join(case, "env")
        if os.path.exists(env_file):
            for line in open(env_file, encoding="utf-8").read().splitlines():
                if "=" in line:
                    key, value = line.split("=", 1)
                    env[key] = value.replace("{tmp}", tmp)
        cmd = [os.path.abspath(program)]
        fake = os.path.join(case, "faketime")
        if os.path.exists(fake):
            cmd = ["faketime", open(fake).read().strip()] + cmd
            # faketime preloads its library ahead of a sanitizer runtime.
            opts = env.get("ASAN_OPTIONS", "")
            env["ASAN_OPTIONS"] = (opts + ":" if opts else "") + "verify_asan_link_order=0"
        stdin_path = os.path.join(case, "stdin")
        stdin = open(stdin_path, "rb").read() if os.path.exists(stdin_path) else b""
        # Standard input: a pipe holding the text, or that text as a file of
        # the working directory.
        given = {"input": stdin}
        stdin_as = os.path.join(case, "stdin_as")
        if os.path.exists(stdin_as):
            deck = os.path.join(tmp, open(stdin_as).read().strip())
            with open(deck, "wb") as f:
                f.write(stdin)
            given = {"stdin": open(deck, "rb")}
        proc = subprocess.run(cmd, cwd=tmp, env=env, stdout=subprocess.PIPE,
                              stderr=subprocess.PIPE, timeout=120, **given)
        if "stdin" in given:
            given["stdin"].close()
        exp = os.path.join(case, "expected")
        want_status = 0
        status_file = os.path.join(exp, "status")
        if os.path.exists(status_file):
            want_status = int(open(status_file).read().strip())
        if proc.returncode != want_status:
            failures.append(f"exit status {proc.returncode}, expected {want_status}\n"
                            f"stderr: {proc.stderr.decode('latin-1')}")
        want_out = open(os.path.join(exp, "stdout"), "rb").read()
        if proc.stdout != want_out:
            failures.append("standard output differs at " +
                            first_difference(want_out, proc.stdout))
        err_file = os.path.join(exp, "stderr")
        if os.path.exists(err_file):
            want_err = open(err_file, "rb").read().strip()
            if want_err not in proc.stderr:
                failures.append(f"standard error lacks {want_err!r}: "
                                f"{proc.stderr.decode('latin-1')!r}")
        exact_file = os.path.join(exp, "stderr_exact")
        if os.path.exists(exact_file):
            want_err = open(exact_file, "rb").read()
            if proc.stderr != want_err:
                failures.append("standard error differs at " +
                                first_difference(want_err, proc.stderr))
        exp_files = os.path.join(exp, "files")
        if os.path.isdir(exp_files):
            for root, _, names in os.walk(exp_files):
                for name in names:
                    rel = os.path.relpath(os.path.join(root, name), exp_files)
                    got_path = os.path.join(tmp, rel)
                    want = open(os.path.join(root, name), "rb").read()
                    if not os.path.exists(got_path):
                        failures.append(f"file {rel} was not written")
                        continue
                    got = open(got_path, "rb").read()
                    if got != want:
                        failures.append(f"file {rel} differs at " +
                                        first_difference(want, got))
        absent = os.path.join(case, "absent")
        if os.path.exists(absent):
            for name in open(absent).read().split():
                if os.path.exists(os.path.join(tmp, name)):
                    failures.append(f"file {name} exists but must not")
        if failures:
            sys.stderr.write(f"case {case}:\n" + "\n".join(failures) + "\n")
            sys.stdout.write(proc.stdout.decode("latin-1"))
            return 1
    return 0


if __name__ == "__main__":
    sys.exit(main())
