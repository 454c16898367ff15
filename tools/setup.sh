# Shared by ./play and ./check: installs the missing Debian packages, then
# configures and builds with a CMake preset. Source it; don't run it.

TUMBLECOMB_ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"

# Build jobs: one per core, but at most one per 1.5 GiB of memory, since the
# compiler needs about that much on the heaviest files. CMAKE_BUILD_PARALLEL_LEVEL,
# when set, wins (for a machine shared with other builds).
BuildJobs() {
  local cores mem_kib by_mem
  if [[ "${CMAKE_BUILD_PARALLEL_LEVEL:-}" =~ ^[1-9][0-9]*$ ]]; then
    echo "$CMAKE_BUILD_PARALLEL_LEVEL"
    return
  fi
  cores="$(nproc 2>/dev/null || echo 4)"
  mem_kib="$(awk '/MemAvailable/ {print $2}' /proc/meminfo 2>/dev/null || echo 0)"
  by_mem=$((mem_kib / 1572864))
  if ((by_mem > 0 && by_mem < cores)); then echo "$by_mem"; else echo "$cores"; fi
}

# Installs what tools/packages.txt lists and dpkg doesn't have yet, with apt-get as
# root or through sudo. Returns 1, saying what to install, when it can't.
EnsurePackages() {
  local wanted missing=() pkg sudo=()
  if ! command -v dpkg-query >/dev/null || ! command -v apt-get >/dev/null; then
    echo "This needs Debian 12 (or a system with dpkg and apt-get); install the packages in" >&2
    echo "tools/packages.txt, or their like, by hand and run the build with CMake." >&2
    return 1
  fi
  mapfile -t wanted < <(grep -v -e '^#' -e '^[[:space:]]*$' "$TUMBLECOMB_ROOT/tools/packages.txt")
  for pkg in "${wanted[@]}"; do
    if ! dpkg-query -W -f='${Status}' "$pkg" 2>/dev/null | grep -q 'install ok installed'; then missing+=("$pkg"); fi
  done
  ((${#missing[@]} == 0)) && return 0
  echo "Missing packages: ${missing[*]}" >&2
  if ((EUID != 0)); then
    if ! command -v sudo >/dev/null; then
      echo "There is no sudo here: as root, run apt-get install ${missing[*]}" >&2
      echo "(or install sudo and add yourself to the sudo group), then try again." >&2
      return 1
    fi
    sudo=(sudo)
  fi
  echo "Installing them with apt-get${sudo:+ through sudo}." >&2
  # sudo drops the environment, so the setting goes through env.
  if ! "${sudo[@]}" apt-get update ||
    ! "${sudo[@]}" env DEBIAN_FRONTEND=noninteractive apt-get install -y "${missing[@]}"; then
    echo "Installing the packages failed; as root, run apt-get install ${missing[*]}" >&2
    return 1
  fi
}

# ConfigureAndBuild PRESET [TARGET...]
ConfigureAndBuild() {
  local preset="$1"
  shift
  local targets=()
  for t in "$@"; do targets+=(--target "$t"); done
  (cd "$TUMBLECOMB_ROOT" && cmake --preset "$preset" >/dev/null) || return 1
  (cd "$TUMBLECOMB_ROOT" && cmake --build --preset "$preset" -j "$(BuildJobs)" "${targets[@]}")
}
