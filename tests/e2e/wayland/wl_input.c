// A keyboard and a pointer for tests on a Wayland compositor: a virtual keyboard that carries a
// full xkb keymap of a chosen layout (so the program under test reads keys as a user of that
// layout types them) and a virtual pointer. Reads one command a line on standard input and
// answers "ok" once the compositor has received it, or "error: ..." :
//   layout <layout> [<variant>]   load a layout (us, pl, fr, ...) as the keyboard's keymap
//   key <code>...                 press and release keys by xkb keycode (evdev code + 8)
//   down <code> / up <code>       press or release one key (hold Shift: down 50)
//   move <x> <y> <width> <height>  move the pointer to (x, y) of the output layout of that size
//   click <x> <y> <width> <height> the same, then click the left button
// Modifiers (Shift, Ctrl, NumLock, the layout group) follow from the keys through the
// keymap and are sent with them, as a physical keyboard's driver does.

#define _GNU_SOURCE
#include <errno.h>
#include <stdbool.h>
#include <stdint.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <sys/mman.h>
#include <time.h>
#include <unistd.h>
#include <wayland-client.h>
#include <xkbcommon/xkbcommon.h>

#include "virtual-keyboard-unstable-v1-client-protocol.h"
#include "wlr-virtual-pointer-unstable-v1-client-protocol.h"

enum { kKeyPressed = 1, kKeyReleased = 0, kButtonLeft = 0x110 };

struct input {
  struct wl_display* display;
  struct wl_seat* seat;
  struct zwp_virtual_keyboard_manager_v1* keyboard_manager;
  struct zwlr_virtual_pointer_manager_v1* pointer_manager;
  struct zwp_virtual_keyboard_v1* keyboard;
  struct zwlr_virtual_pointer_v1* pointer;
  struct xkb_context* context;
  struct xkb_keymap* keymap;
  struct xkb_state* state;
  uint32_t sent_mods[4];  // depressed, latched, locked, group as last sent
};

static void on_global(void* data, struct wl_registry* registry, uint32_t name,
                      const char* interface, uint32_t version) {
  (void)version;
  struct input* in = data;
  if (strcmp(interface, wl_seat_interface.name) == 0 && in->seat == NULL) {
    in->seat = wl_registry_bind(registry, name, &wl_seat_interface, 1);
  } else if (strcmp(interface, zwp_virtual_keyboard_manager_v1_interface.name) == 0) {
    in->keyboard_manager =
        wl_registry_bind(registry, name, &zwp_virtual_keyboard_manager_v1_interface, 1);
  } else if (strcmp(interface, zwlr_virtual_pointer_manager_v1_interface.name) == 0) {
    in->pointer_manager =
        wl_registry_bind(registry, name, &zwlr_virtual_pointer_manager_v1_interface, 1);
  }
}

static void on_global_remove(void* data, struct wl_registry* registry, uint32_t name) {
  (void)data;
  (void)registry;
  (void)name;
}

static const struct wl_registry_listener registry_listener = {on_global, on_global_remove};

static uint32_t now_ms(void) {
  struct timespec ts;
  clock_gettime(CLOCK_MONOTONIC, &ts);
  return (uint32_t)(ts.tv_sec * 1000 + ts.tv_nsec / 1000000);
}

static void pause_ms(long ms) {
  struct timespec ts = {ms / 1000, (ms % 1000) * 1000000L};
  nanosleep(&ts, NULL);
}

static void send_key(struct input* in, uint32_t code, bool down);

// Sends the modifier and group state whenever the keys changed it.
static void send_modifiers(struct input* in) {
  const uint32_t mods[4] = {
      xkb_state_serialize_mods(in->state, XKB_STATE_MODS_DEPRESSED),
      xkb_state_serialize_mods(in->state, XKB_STATE_MODS_LATCHED),
      xkb_state_serialize_mods(in->state, XKB_STATE_MODS_LOCKED),
      xkb_state_serialize_layout(in->state, XKB_STATE_LAYOUT_EFFECTIVE),
  };
  if (memcmp(mods, in->sent_mods, sizeof mods) == 0) return;
  memcpy(in->sent_mods, mods, sizeof mods);
  zwp_virtual_keyboard_v1_modifiers(in->keyboard, mods[0], mods[1], mods[2], mods[3]);
}

static const char* load_layout(struct input* in, const char* layout, const char* variant) {
  const struct xkb_rule_names names = {"evdev", "pc105", layout, variant, NULL};
  struct xkb_keymap* keymap = xkb_keymap_new_from_names(in->context, &names, 0);
  if (keymap == NULL) return "no such layout";
  char* text = xkb_keymap_get_as_string(keymap, XKB_KEYMAP_FORMAT_TEXT_V1);
  const size_t size = strlen(text) + 1;
  const int fd = memfd_create("keymap", MFD_CLOEXEC);
  if (fd < 0 || write(fd, text, size) != (ssize_t)size) {
    free(text);
    xkb_keymap_unref(keymap);
    if (fd >= 0) close(fd);
    return "cannot pass the keymap";
  }
  free(text);
  zwp_virtual_keyboard_v1_keymap(in->keyboard, XKB_KEYMAP_FORMAT_TEXT_V1, fd, (uint32_t)size);
  close(fd);

  // The locks (NumLock) stay as they were, as on a keyboard whose layout is switched.
  const uint32_t locked =
      in->state ? xkb_state_serialize_mods(in->state, XKB_STATE_MODS_LOCKED) : 0;
  if (in->state) xkb_state_unref(in->state);
  if (in->keymap) xkb_keymap_unref(in->keymap);
  in->keymap = keymap;
  in->state = xkb_state_new(keymap);
  xkb_state_update_mask(in->state, 0, 0, locked, 0, 0, 0);
  memset(in->sent_mods, 0xff, sizeof in->sent_mods);
  send_modifiers(in);
  return NULL;
}

// A tap of the left Shift, which types nothing: the compositor makes a keyboard the seat's
// active one (and hands its keymap to the focused program) at its first key, and that first
// key is lost now and then.
static void wake_keyboard(struct input* in) {
  send_key(in, 50, true);
  pause_ms(20);
  send_key(in, 50, false);
  wl_display_roundtrip(in->display);
  pause_ms(100);
}

static void send_key(struct input* in, uint32_t code, bool down) {
  zwp_virtual_keyboard_v1_key(in->keyboard, now_ms(), code - 8, down ? kKeyPressed : kKeyReleased);
  xkb_state_update_key(in->state, code, down ? XKB_KEY_DOWN : XKB_KEY_UP);
  send_modifiers(in);
  wl_display_flush(in->display);
}

static const char* run(struct input* in, char* line) {
  char* save = NULL;
  const char* command = strtok_r(line, " \t\n", &save);
  if (command == NULL) return "empty command";
  if (strcmp(command, "layout") == 0) {
    const char* layout = strtok_r(NULL, " \t\n", &save);
    const char* variant = strtok_r(NULL, " \t\n", &save);
    if (layout == NULL) return "layout needs a name";
    const char* error = load_layout(in, layout, variant);
    if (error == NULL) wake_keyboard(in);
    return error;
  }
  const bool pointer = strcmp(command, "click") == 0 || strcmp(command, "move") == 0;
  if (in->state == NULL && !pointer) return "no layout loaded";
  if (strcmp(command, "key") == 0 || strcmp(command, "down") == 0 || strcmp(command, "up") == 0) {
    for (const char* word; (word = strtok_r(NULL, " \t\n", &save)) != NULL;) {
      char* end = NULL;
      const unsigned long code = strtoul(word, &end, 10);
      if (*end != '\0' || code < 8 || code > 255) return "bad keycode";
      if (command[0] != 'u') send_key(in, (uint32_t)code, true);
      if (command[0] == 'k') pause_ms(20);
      if (command[0] != 'd') send_key(in, (uint32_t)code, false);
      pause_ms(30);
    }
    return NULL;
  }
  if (pointer) {
    unsigned v[4];
    for (int i = 0; i < 4; ++i) {
      const char* word = strtok_r(NULL, " \t\n", &save);
      if (word == NULL) return "the pointer needs x y width height";
      v[i] = (unsigned)strtoul(word, NULL, 10);
    }
    zwlr_virtual_pointer_v1_motion_absolute(in->pointer, now_ms(), v[0], v[1], v[2], v[3]);
    zwlr_virtual_pointer_v1_frame(in->pointer);
    wl_display_flush(in->display);
    if (command[0] == 'm') return NULL;
    pause_ms(50);
    zwlr_virtual_pointer_v1_button(in->pointer, now_ms(), kButtonLeft, 1);
    zwlr_virtual_pointer_v1_frame(in->pointer);
    wl_display_flush(in->display);
    pause_ms(30);
    zwlr_virtual_pointer_v1_button(in->pointer, now_ms(), kButtonLeft, 0);
    zwlr_virtual_pointer_v1_frame(in->pointer);
    return NULL;
  }
  return "unknown command";
}

int main(void) {
  struct input in = {0};
  in.display = wl_display_connect(NULL);
  if (in.display == NULL) {
    fprintf(stderr, "cannot connect to the Wayland display\n");
    return 1;
  }
  struct wl_registry* registry = wl_display_get_registry(in.display);
  wl_registry_add_listener(registry, &registry_listener, &in);
  wl_display_roundtrip(in.display);
  if (in.seat == NULL || in.keyboard_manager == NULL || in.pointer_manager == NULL) {
    fprintf(stderr, "the compositor offers no seat, virtual keyboard or virtual pointer\n");
    return 1;
  }
  in.keyboard =
      zwp_virtual_keyboard_manager_v1_create_virtual_keyboard(in.keyboard_manager, in.seat);
  in.pointer = zwlr_virtual_pointer_manager_v1_create_virtual_pointer(in.pointer_manager, in.seat);
  in.context = xkb_context_new(XKB_CONTEXT_NO_FLAGS);

  setvbuf(stdout, NULL, _IOLBF, 0);
  char line[512];
  while (fgets(line, sizeof line, stdin) != NULL) {
    const char* error = run(&in, line);
    if (wl_display_roundtrip(in.display) < 0) {
      printf("error: the compositor closed the connection (%s)\n", strerror(errno));
      return 1;
    }
    if (error) {
      printf("error: %s\n", error);
    } else {
      printf("ok\n");
    }
  }
  return 0;
}
