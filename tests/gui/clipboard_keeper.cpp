// SPDX-License-Identifier: MIT
// A small clipboard manager for the GUI tests: it owns CLIPBOARD_MANAGER,
// and when a program asks it to SAVE_TARGETS it copies the clipboard's text,
// takes the clipboard over and keeps serving the text after that program
// has ended. Each save is reported on standard output as "saved TEXT".
//   clipboard_keeper READY_FILE [--never-answer]
// READY_FILE is created once the manager selection is owned. With
// --never-answer the requests are taken but never answered, as a stuck
// manager would do. Ends on SIGTERM.
#include <X11/Xatom.h>
#include <X11/Xlib.h>

#include <cstdio>
#include <cstring>
#include <string>

namespace {

Display* Dpy;
Window Self;
Atom Clipboard, Manager, SaveTargets, Targets, Utf8, Kept;
std::string Text;
bool HaveText = false;

void Reply(const XSelectionRequestEvent& request, Atom property) {
  XEvent reply{};
  reply.xselection.type = SelectionNotify;
  reply.xselection.requestor = request.requestor;
  reply.xselection.selection = request.selection;
  reply.xselection.target = request.target;
  reply.xselection.property = property;
  reply.xselection.time = request.time;
  XSendEvent(Dpy, request.requestor, False, 0, &reply);
  XFlush(Dpy);
}

// Asks the clipboard's owner for its text as UTF-8 and waits for it.
bool FetchClipboard(std::string& text) {
  XConvertSelection(Dpy, Clipboard, Utf8, Kept, Self, CurrentTime);
  XEvent event;
  for (;;) {
    XNextEvent(Dpy, &event);
    if (event.type == SelectionNotify && event.xselection.selection == Clipboard) break;
  }
  if (event.xselection.property == None) return false;
  Atom type;
  int format;
  unsigned long count, left;
  unsigned char* data = nullptr;
  bool ok = XGetWindowProperty(Dpy, Self, Kept, 0, 1 << 20, True, AnyPropertyType, &type, &format, &count, &left,
                               &data) == Success &&
            data != nullptr && format == 8;
  if (ok) text.assign(reinterpret_cast<char*>(data), count);
  if (data != nullptr) XFree(data);
  return ok;
}

void Save(const XSelectionRequestEvent& request) {
  std::string text;
  if (!FetchClipboard(text)) {
    Reply(request, None);
    return;
  }
  Text = text;
  HaveText = true;
  XSetSelectionOwner(Dpy, Clipboard, Self, CurrentTime);
  if (request.property != None)
    XChangeProperty(Dpy, request.requestor, request.property, XInternAtom(Dpy, "NULL", False), 32, PropModeReplace,
                    nullptr, 0);
  Reply(request, request.property);
  std::printf("saved %s\n", Text.c_str());
  std::fflush(stdout);
}

void Serve(const XSelectionRequestEvent& request) {
  if (!HaveText || request.property == None) {
    Reply(request, None);
    return;
  }
  if (request.target == Targets) {
    Atom offered[] = {Targets, Utf8, XA_STRING};
    XChangeProperty(Dpy, request.requestor, request.property, XA_ATOM, 32, PropModeReplace,
                    reinterpret_cast<unsigned char*>(offered), 3);
  } else if (request.target == Utf8 || request.target == XA_STRING) {
    XChangeProperty(Dpy, request.requestor, request.property, request.target, 8, PropModeReplace,
                    reinterpret_cast<const unsigned char*>(Text.data()), static_cast<int>(Text.size()));
  } else {
    Reply(request, None);
    return;
  }
  Reply(request, request.property);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) {
    std::fprintf(stderr, "usage: clipboard_keeper READY_FILE [--never-answer]\n");
    return 2;
  }
  bool answer = !(argc > 2 && std::strcmp(argv[2], "--never-answer") == 0);
  Dpy = XOpenDisplay(nullptr);
  if (Dpy == nullptr) return 1;
  Self = XCreateSimpleWindow(Dpy, DefaultRootWindow(Dpy), 0, 0, 1, 1, 0, 0, 0);
  Clipboard = XInternAtom(Dpy, "CLIPBOARD", False);
  Manager = XInternAtom(Dpy, "CLIPBOARD_MANAGER", False);
  SaveTargets = XInternAtom(Dpy, "SAVE_TARGETS", False);
  Targets = XInternAtom(Dpy, "TARGETS", False);
  Utf8 = XInternAtom(Dpy, "UTF8_STRING", False);
  Kept = XInternAtom(Dpy, "KEEPER_TEXT", False);
  XSetSelectionOwner(Dpy, Manager, Self, CurrentTime);
  if (XGetSelectionOwner(Dpy, Manager) != Self) return 1;
  XSync(Dpy, False);
  if (FILE* ready = std::fopen(argv[1], "w")) std::fclose(ready);
  for (;;) {
    XEvent event;
    XNextEvent(Dpy, &event);
    if (event.type == SelectionRequest) {
      const XSelectionRequestEvent& request = event.xselectionrequest;
      if (request.selection == Manager && request.target == SaveTargets) {
        if (answer) Save(request);
        else std::printf("ignored\n"), std::fflush(stdout);
      } else if (request.selection == Clipboard) {
        Serve(request);
      } else {
        Reply(request, None);
      }
    } else if (event.type == SelectionClear && event.xselectionclear.selection == Clipboard) {
      HaveText = false;
    }
  }
}
