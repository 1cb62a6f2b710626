"""The window as a screen reader reads it: the at-spi accessibility tree of
the running program.

    accessible_names_test.py <build folder> pl|en

Run under its own session bus (dbus-run-session) with the accessibility
bridge on (NO_AT_BRIDGE unset), and with Debian's python3 (pyatspi is a
Debian package). Starts the simulated camera and the program from the build
folder, with an empty home and configuration folder, in the given language,
and checks:
  - every button, check box, text field, choice, slider and progress bar
    has a name, before and after the camera is found;
  - the picture-only buttons and the sliders are named by their meaning (the
    text of their tooltip), the fields by the label beside them, which is
    also related to them (labelled-by);
  - once the camera is found and the photo page shown, the flags' check
    boxes are named by the labels the camera gave them.
The checks run inside at-spi's event loop with listeners registered, as a
screen reader runs: at-spi then keeps the names it has read and learns a
new one only from a name-change event, so a label changed without one
still reads as the old name here, as it would to the user.
"""

import ctypes
import gettext
import os
import signal
import subprocess
import sys
import tempfile
import time

import pyatspi
from gi.repository import GLib

BUILD = os.path.abspath(sys.argv[1])
LANG = sys.argv[2]

# The texts the window shows, in the language of the run: the Polish
# literals are the catalog's message ids.
if LANG == "pl":
    _ = lambda text: text  # noqa: E731
    LOCALE = "C.UTF-8"
else:
    _ = gettext.translation("fototevo3", os.path.join(BUILD, "locale"), languages=[LANG]).gettext
    LOCALE = {"en": "en_US.UTF-8"}[LANG]

# Buttons that show only a picture, and the sliders, by their tooltips.
PICTURE_BUTTONS = [
    "Wyszukaj podłączone urządzenie",
    "Wykonaj zdjęcie",
    "Zapisz plik z bufora na dysku",
    "Otwórz poprzedni plik z folderu",
    "Otwórz plik z dysku",
    "Otwórz następny plik z folderu",
    "Usuń z karty zaznaczony plik lub zawartość folderu",
]
SLIDERS = ["Jasność zdjęcia", "Kontrast zdjęcia", "Nasycenie kolorów zdjęcia"]
# Each label beside a field, and the role of the fields it names.
FIELD_LABELS = [
    ("port", pyatspi.ROLE_TEXT, 1),
    ("prędkość", pyatspi.ROLE_TEXT, 1),
    ("Log podłączonego urządzenia", pyatspi.ROLE_TEXT, 1),
    ("ALIAS\nedycja nazwy urządzenia", pyatspi.ROLE_TEXT, 1),
    ("PORT SZEREGOWY\nustawianie szybkości transmisji", pyatspi.ROLE_COMBO_BOX, 1),
    ("ZEGAR RTC\nprzesłanie systemowej daty i czasu", pyatspi.ROLE_TEXT, 3),  # date, time, weekday
    ("rozmiar pliku w buforze", pyatspi.ROLE_TEXT, 1),
    ("rozmiar pliku do przesłania", pyatspi.ROLE_TEXT, 1),
    ("wybór trybu foto", pyatspi.ROLE_COMBO_BOX, 1),
]
# The flags' check boxes in the window's order (columns 1 2 5 and 3 4 6),
# once the simulated camera has given its labels (sim/ServiceRegisters.cpp)
# for flags 1, 2, 3 and 5; the others keep their own, hidden.
CAMERA_FLAGS = ["Auto AE", "Flash", "Night mode", "Mirror", _("flaga%d") % 4, _("flaga%d") % 6]
NAMED_ROLES = {pyatspi.ROLE_PUSH_BUTTON, pyatspi.ROLE_CHECK_BOX, pyatspi.ROLE_TEXT, pyatspi.ROLE_ENTRY,
               pyatspi.ROLE_COMBO_BOX, pyatspi.ROLE_SLIDER, pyatspi.ROLE_PROGRESS_BAR}
ALIAS = "TEVO3-demo"  # the simulated camera's


class Failure(Exception):
    pass


def words(text):
    return " ".join(text.split())


def controls(root):
    """Every object under `root` in tree order, with its path of roles; the
    items of a choice's drop-down list are its value, not controls."""
    found = []

    def walk(obj, path):
        for child in obj:
            if child is None:
                continue
            role = child.getRole()
            where = path + [f"{child.getRoleName()} {child.name!r}" if child.name else child.getRoleName()]
            found.append((child, where))
            if role != pyatspi.ROLE_COMBO_BOX:
                walk(child, where)

    walk(root, [])
    return found


def of_role(root, role):
    return [obj for obj, _path in controls(root) if obj.getRole() == role]


def named(root, role, name):
    matches = [obj for obj in of_role(root, role) if obj.name == name]
    if len(matches) != 1:
        names = sorted({obj.name for obj in of_role(root, role)})
        raise Failure(f"{len(matches)} {pyatspi.Role(role)!s} named {name!r}; the names: {names}")
    return matches[0]


def check_all_named(root, when):
    unnamed = [" > ".join(path) + (f" (tooltip {obj.description!r})" if obj.description else "")
               for obj, path in controls(root) if obj.getRole() in NAMED_ROLES and not obj.name.strip()]
    if unnamed:
        raise Failure(f"{when}: controls without a name:\n  " + "\n  ".join(unnamed))


def check_meanings(root):
    for text in PICTURE_BUTTONS:
        named(root, pyatspi.ROLE_PUSH_BUTTON, _(text))
    for text in SLIDERS:
        named(root, pyatspi.ROLE_SLIDER, _(text))


def labelled_by(obj):
    targets = []
    for relation in obj.getRelationSet():
        if relation.getRelationType() == pyatspi.RELATION_LABELLED_BY:
            targets += [relation.getTarget(i) for i in range(relation.getNTargets())]
    return targets


def check_field_labels(root):
    for text, role, count in FIELD_LABELS:
        label = named(root, pyatspi.ROLE_LABEL, _(text))
        fields = [obj for obj in of_role(root, role) if obj.name == words(label.name)]
        if len(fields) != count:
            raise Failure(f"{len(fields)} {pyatspi.Role(role)!s} named by the label {label.name!r}, not {count}")
        for field in fields:
            if [target.name for target in labelled_by(field)] != [label.name]:
                raise Failure(f"the field named {field.name!r} is labelled by "
                              f"{[t.name for t in labelled_by(field)]}")


# ---- the run: the program, the simulated camera and the steps

def start_display(processes):
    if os.environ.get("DISPLAY"):
        return
    read, write = os.pipe()
    processes.append(subprocess.Popen(["Xvfb", "-displayfd", str(write), "-screen", "0", "1280x1024x24",
                                       "-nolisten", "tcp"], pass_fds=[write], stderr=subprocess.DEVNULL))
    os.close(write)
    with os.fdopen(read) as answer:
        os.environ["DISPLAY"] = ":" + answer.readline().strip()


def hold_display():
    """Keeps a connection to the X server for the whole run. Xvfb (as
    xvfb-run starts it) resets when its last client leaves, and the
    accessibility bus's launcher connects and leaves again as it starts: a
    program connecting during that reset is refused."""
    open_display = ctypes.CDLL("libX11.so.6").XOpenDisplay
    open_display.restype = ctypes.c_void_p
    # at-spi's own look-up of its bus (a property of the root window) may
    # have just left it, the server resetting: tried again for a while.
    for _step in until(lambda: open_display(None), 10, f"connection to the display {os.environ['DISPLAY']}"):
        time.sleep(0.1)


def until(condition, seconds, what, process=None):
    """Steps of the scenario: wait (in the event loop) until `condition()`
    holds, at most `seconds` and while `process` runs; its last value is the
    result."""
    deadline = time.monotonic() + seconds
    while True:
        if process and process.poll() is not None:
            raise Failure(f"the program ended (status {process.returncode}) before the {what}")
        value = condition()
        if value:
            return value
        if time.monotonic() > deadline:
            raise Failure(f"no {what} within {seconds} s")
        yield 100


def find_application(pid):
    def look():
        try:
            desktop = pyatspi.Registry.getDesktop(0)
            return next((app for app in desktop if app is not None and app.get_process_id() == pid), None)
        except Exception:  # the registry is still starting
            return None
    return look


def scenario(program, trace):
    # The registry starts with the session bus: a moment on a slow machine.
    app = yield from until(find_application(program.pid), 60, "program in the accessibility tree", program)
    frame = yield from until(lambda: next(iter(of_role(app, pyatspi.ROLE_FRAME)), None), 30, "window")
    # The photo page is built once the window has been drawn.
    yield from until(lambda: len(of_role(frame, pyatspi.ROLE_CHECK_BOX)) == 6, 30, "photo page")

    check_all_named(frame, "before the search")
    check_meanings(frame)
    check_field_labels(frame)

    named(frame, pyatspi.ROLE_PUSH_BUTTON, _("Wyszukaj podłączone urządzenie")).queryAction().doAction(0)
    alias = named(frame, pyatspi.ROLE_TEXT, words(_("ALIAS\nedycja nazwy urządzenia"))).queryText()
    try:
        yield from until(lambda: alias.getText(0, -1) == ALIAS, 60, f"camera found (alias {ALIAS!r})")
    except Failure as failure:
        with open(trace, errors="replace") as lines:
            raise Failure(f"{failure}; the program's trace ends:\n" + "".join(lines.readlines()[-15:]))

    named(frame, pyatspi.ROLE_PUSH_BUTTON, _("FOTO")).queryAction().doAction(0)
    flags = lambda: [box.name for box in of_role(frame, pyatspi.ROLE_CHECK_BOX)]  # noqa: E731
    try:
        yield from until(lambda: flags() == CAMERA_FLAGS, 30, "flags named by the camera's labels")
    except Failure as failure:
        raise Failure(f"{failure}: the check boxes read {flags()}, the camera's are {CAMERA_FLAGS}")
    check_all_named(frame, "with the camera found")


def run_in_event_loop(steps):
    """Runs the scenario's steps from at-spi's own event loop."""
    failures = []

    def step():
        try:
            GLib.timeout_add(next(steps), step)
        except StopIteration:
            pyatspi.Registry.stop()
        except Exception as failure:  # noqa: BLE001 (a failed check or a lost program)
            failures.append(failure)
            pyatspi.Registry.stop()
        return False

    GLib.idle_add(step)
    pyatspi.Registry.start()
    return failures


def main():
    if not os.environ.get("DBUS_SESSION_BUS_ADDRESS") or os.environ.get("NO_AT_BRIDGE") == "1":
        print("FAIL: run under dbus-run-session with NO_AT_BRIDGE unset", file=sys.stderr)
        return 1
    processes = []
    with tempfile.TemporaryDirectory() as tmp:
        try:
            start_display(processes)
            hold_display()
            env = {key: value for key, value in os.environ.items()
                   if key not in ("NO_AT_BRIDGE", "LC_ALL", "LC_MESSAGES", "LANGUAGE")}
            env.update(HOME=tmp, XDG_CONFIG_HOME=os.path.join(tmp, "config"), GSETTINGS_BACKEND="memory",
                       LANG=LOCALE)
            link = os.path.join(tmp, "config", "fototevo3")
            # At the first speed the search tries: found at its first probe.
            processes.append(subprocess.Popen([os.path.join(BUILD, "tevo3-sim"), "--link-dir", link,
                                               "--port", "1", "--speed", "0"], env=env,
                                              stdout=subprocess.DEVNULL))
            for _step in until(lambda: os.path.exists(os.path.join(link, "ports", "com1")), 10,
                               "link from the simulated camera"):
                time.sleep(0.1)
            trace = os.path.join(tmp, "trace.log")
            # Started outside the build folder, the program keeps its ports/
            # in XDG_CONFIG_HOME and takes its pictures and catalogs from the build.
            program = subprocess.Popen([os.path.join(BUILD, "fototevo3"), "--log-file", trace], env=env, cwd=tmp)
            processes.append(program)
            # What a screen reader listens to; the names it has read are
            # then kept until one of these events changes them.
            pyatspi.Registry.registerEventListener(
                lambda event: None, "object:property-change:accessible-name", "object:state-changed",
                "object:children-changed")
            failures = run_in_event_loop(scenario(program, trace))
            if not failures and program.poll() is not None:
                failures.append(Failure(f"the program ended with status {program.returncode}"))
        except Failure as failure:
            failures = [failure]
        finally:
            for process in reversed(processes):
                if process.poll() is None:
                    process.send_signal(signal.SIGTERM)
                    try:
                        process.wait(10)
                    except subprocess.TimeoutExpired:
                        process.kill()
    for failure in failures:
        print(f"FAIL ({LANG}): {failure}", file=sys.stderr)
    if not failures:
        print(f"PASS ({LANG}): every control named; meanings, labels and the camera's flag labels read")
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
