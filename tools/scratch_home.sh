# Sourced by every script that starts Torvane:
#   . tools/scratch_home.sh; scratch_home "$somewhere_the_script_removes"
# points HOME and the XDG folders into that folder, so that a run never
# reads or writes the real player's files and settings. The test binary
# does the same (tests/support/scratch_home.h).
scratch_home() {
  local root="$1/home"
  mkdir -p "$root"
  export HOME="$root"
  export XDG_DATA_HOME="$root/.local/share"
  export XDG_CONFIG_HOME="$root/.config"
  export XDG_CACHE_HOME="$root/.cache"
  export XDG_STATE_HOME="$root/.local/state"
}
