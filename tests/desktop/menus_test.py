"""The file managers' menu entries as each file manager reads them.

menus_test.py PROGRAM FILES: FILES is the folder the build generated them
into, PROGRAM the built program, whose --help names its real options.
Every file must parse in its format, offer each action of the table on
what it belongs to, and name only options the program has; the Thunar
script and the Nautilus extension are run against stand-ins that record
what the program would have received.
"""

import configparser
import os
import py_compile
import re
import shlex
import subprocess
import sys
import tempfile
import types
import unittest

PROGRAM = os.path.abspath(sys.argv[1])
FILES = os.path.abspath(sys.argv[2])
ARCHIVE = "application/x-qzm"

# The program's table of actions, as its --help states the options.
ACTIONS = {
    "--extract-here": "archive",
    "--extract-to-folder": "archive",
    "--list": "archive",
    "--test": "archive",
    "--compress": "any",
}


def read_ini(path):
    parser = configparser.ConfigParser(interpolation=None, strict=True, delimiters=("=",))
    parser.optionxform = str  # keys are case-sensitive
    with open(path, encoding="utf-8") as f:
        parser.read_file(f)
    return parser


def exec_option(command):
    """The program's option in an Exec line: "arkvel --list %F"."""
    words = shlex.split(command)
    if len(words) != 3 or words[0] != "arkvel" or words[2] != "%F":
        raise AssertionError("unexpected Exec line: " + command)
    return words[1]


def files_in(folder):
    return sorted(os.listdir(os.path.join(FILES, folder)))


class ProgramOptions(unittest.TestCase):
    def test_the_table_names_the_programs_options(self):
        env = dict(os.environ)
        env.pop("DISPLAY", None)
        env.pop("WAYLAND_DISPLAY", None)
        help_text = subprocess.run([PROGRAM, "--help"], env=env, capture_output=True, text=True, check=True).stdout
        offered = set(re.findall(r"^\s+(--[a-z-]+)", help_text, re.M))
        self.assertEqual(set(ACTIONS) - offered, set(), help_text)


class DesktopFormats(unittest.TestCase):
    def check_offers(self, offers):
        """offers: {option: (what it is offered on)} across one format."""
        self.assertEqual(set(offers), set(ACTIONS))
        for option, on in offers.items():
            self.assertEqual(on, ACTIONS[option], option)

    def test_kde_service_menus(self):
        offers = {}
        for name in files_in("kio/servicemenus"):
            menu = read_ini(os.path.join(FILES, "kio/servicemenus", name))
            entry = menu["Desktop Entry"]
            self.assertEqual(entry["Type"], "Service")
            self.assertIn("KonqPopupMenu/Plugin", entry["X-KDE-ServiceTypes"])
            on = {ARCHIVE + ";": "archive", "all/all;": "any"}[entry["MimeType"]]
            ids = [i for i in entry["Actions"].split(";") if i]
            self.assertEqual(sorted("Desktop Action " + i for i in ids), sorted(s for s in menu.sections() if s != "Desktop Entry"))
            for i in ids:
                action = menu["Desktop Action " + i]
                self.assertTrue(action["Name"])
                offers[exec_option(action["Exec"])] = on
        self.check_offers(offers)

    def test_nemo_actions(self):
        offers = {}
        for name in files_in("nemo/actions"):
            self.assertTrue(name.endswith(".nemo_action"), name)
            action = read_ini(os.path.join(FILES, "nemo/actions", name))["Nemo Action"]
            self.assertEqual(action["Selection"], "notnone")
            offers[exec_option(action["Exec"])] = {"qzm;": "archive", "any;": "any"}[action["Extensions"]]
            self.assertTrue(action["Name"])
        self.check_offers(offers)

    def test_file_manager_actions(self):
        offers = {}
        for name in files_in("file-manager/actions"):
            action = read_ini(os.path.join(FILES, "file-manager/actions", name))
            entry = action["Desktop Entry"]
            self.assertEqual(entry["Type"], "Action")
            profiles = [p for p in entry["Profiles"].split(";") if p]
            self.assertEqual(len(profiles), 1)
            profile = action["X-Action-Profile " + profiles[0]]
            self.assertEqual(profile["SelectionCount"], ">0")
            offers[exec_option(profile["Exec"])] = {ARCHIVE + ";": "archive", "all/all;": "any"}[profile["MimeTypes"]]
        self.check_offers(offers)


class ThunarScript(unittest.TestCase):
    """arkvel.tap ACTION FOLDER FILE..., with a recording arkvel on PATH."""

    tap = os.path.join(FILES, "thunar-archive-plugin/arkvel.tap")

    def run_tap(self, *args):
        with tempfile.TemporaryDirectory() as bin_dir:
            record = os.path.join(bin_dir, "record")
            stand_in = os.path.join(bin_dir, "arkvel")
            with open(stand_in, "w") as f:
                f.write('#!/bin/sh\nfor a in "$@"; do printf "%s\\n" "$a"; done >"' + record + '"\n')
            os.chmod(stand_in, 0o755)
            env = dict(os.environ, PATH=bin_dir + ":/usr/bin:/bin")
            result = subprocess.run(["sh", self.tap, *args], env=env, capture_output=True, text=True)
            received = open(record).read().splitlines() if os.path.exists(record) else None
            return result.returncode, received

    def test_parses(self):
        subprocess.run(["sh", "-n", self.tap], check=True)

    def test_actions_reach_the_program(self):
        cases = [
            (("extract-here", "/d", "/d/a b.qzm", "/d/c.qzm"), 0, ["--extract-here", "/d/a b.qzm", "/d/c.qzm"]),
            (("create", "/d", "/d/x", "/d/y z"), 0, ["--compress", "/d/x", "/d/y z"]),
            # Extract To... asks where: the extract wizard at the archive.
            (("extract-to", "", "/d/a.qzm"), 0, ["/d/a.qzm"]),
            (("unknown", "/d", "/d/a.qzm"), 1, None),
        ]
        for args, status, received in cases:
            with self.subTest(args=args):
                self.assertEqual(self.run_tap(*args), (status, received))


class NautilusExtension(unittest.TestCase):
    """The extension with stand-ins for Nautilus and for starting programs."""

    path = os.path.join(FILES, "nautilus-python/extensions/arkvel.py")

    def load(self):
        class MenuItem:
            def __init__(self, name, label):
                self.name, self.label, self.handlers = name, label, []

            def connect(self, signal, handler, *data):
                self.handlers.append((signal, handler, data))

            def activate(self):
                for signal, handler, data in self.handlers:
                    if signal == "activate":
                        handler(self, *data)

        repository = types.ModuleType("gi.repository")
        repository.GObject = types.SimpleNamespace(GObject=type("GObject", (), {}))
        repository.Nautilus = types.SimpleNamespace(MenuProvider=type("MenuProvider", (), {}), MenuItem=MenuItem)
        gi = types.ModuleType("gi")
        gi.repository = repository
        sys.modules["gi"], sys.modules["gi.repository"] = gi, repository
        namespace = {"__name__": "arkvel_extension"}
        exec(compile(open(self.path).read(), self.path, "exec"), namespace)
        self.started = []
        namespace["subprocess"] = types.SimpleNamespace(Popen=lambda args, **_: self.started.append(args))
        return namespace["ArkvelMenu"]()

    @staticmethod
    def file(path, mime, folder=False):
        return types.SimpleNamespace(
            get_location=lambda: types.SimpleNamespace(get_path=lambda: path),
            is_mime_type=lambda m: m == mime,
            is_directory=lambda: folder,
        )

    def test_compiles(self):
        with tempfile.TemporaryDirectory() as folder:
            py_compile.compile(self.path, cfile=os.path.join(folder, "arkvel.pyc"), doraise=True)

    def test_menus_offer_the_table_and_start_the_program(self):
        menu = self.load()
        one_archive = menu.get_file_items([self.file("/d/photos.qzm", ARCHIVE)])
        self.assertEqual([i.label for i in one_archive],
                         ["Extract Here", 'Extract to "photos/"', "List Archive", "Test Archive", "Compress with Arkvel…"])
        # Older Nautilus passes the window first.
        two = menu.get_file_items(None, [self.file("/d/a.qzm", ARCHIVE), self.file("/d/b.tar.qzm", ARCHIVE)])
        self.assertEqual([i.label for i in two][:2], ["Extract Here", "Extract to Folder"])
        mixed = menu.get_file_items([self.file("/d/a.qzm", ARCHIVE), self.file("/d/pics", "inode/directory", True)])
        self.assertEqual([i.label for i in mixed], ["Compress with Arkvel…"])
        self.assertEqual(menu.get_file_items([types.SimpleNamespace(
            get_location=lambda: types.SimpleNamespace(get_path=lambda: None),
            is_mime_type=lambda m: False, is_directory=lambda: False)]), [])

        for item in one_archive:
            item.activate()
        mixed[0].activate()
        self.assertEqual(self.started, [["arkvel", option, "/d/photos.qzm"] for option in
                                        ["--extract-here", "--extract-to-folder", "--list", "--test", "--compress"]]
                         + [["arkvel", "--compress", "/d/a.qzm", "/d/pics"]])


if __name__ == "__main__":
    unittest.main(argv=sys.argv[:1], verbosity=2)
