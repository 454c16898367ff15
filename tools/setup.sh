# Shared by ./play and ./check: installs the missing Debian packages, then
# configures and builds with a CMake preset. Source it; don't run it.

TUMBLECOMB_ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"

# Build jobs: one per core, but at most one per 1.5 GiB of memory, since the
# compiler needs about that much on the heaviest files.
BuildJobs() {
  local cores mem_kib by_mem
  cores="$(nproc 2>/dev/null || echo 4)"
  mem_kib="$(awk '/MemAvailable/ {print $2}' /proc/meminfo 2>/dev/null || echo 0)"
  by_mem=$((mem_kib / 1572864))
  if ((by_mem > 0 && by_mem < cores)); then echo "$by_mem"; else echo "$cores"; fi
}

# Installs what tools/packages.txt lists and dpkg doesn't have yet.
EnsurePackages() {
  local wanted missing=() pkg sudo=()
  mapfile -t wanted < <(grep -v -e '^#' -e '^[[:space:]]*$' "$TUMBLECOMB_ROOT/tools/packages.txt")
  for pkg in "${wanted[@]}"; do
    if ! dpkg-query -W -f='${Status}' "$pkg" 2>/dev/null | grep -q 'install ok installed'; then missing+=("$pkg"); fi
  done
  ((${#missing[@]} == 0)) && return 0
  echo "Installing missing packages: ${missing[*]}" >&2
  if ((EUID != 0)); then
    if ! command -v sudo >/dev/null; then
      echo "Missing packages and no sudo: install them as root: apt-get install ${missing[*]}" >&2
      return 1
    fi
    sudo=(sudo)
  fi
  "${sudo[@]}" apt-get update && DEBIAN_FRONTEND=noninteractive "${sudo[@]}" apt-get install -y "${missing[@]}"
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
