# SPDX-License-Identifier: MIT
# Bash completion for vardomex-cli: options, format names, category names,
# unit names and aliases (names with blanks quoted), data files for the
# options that take a file.

# Prints the lines of "vardomex-cli ARGS" with the data-file options of the
# command line being completed, so that its own catalogue and aliases count.
_vardomex_cli_query() {
  local program=${COMP_WORDS[0]} i extra=()
  for ((i = 1; i < COMP_CWORD; i++)); do
    case ${COMP_WORDS[i]} in
      --catalogue|--alias-file) extra+=("${COMP_WORDS[i]}" "${COMP_WORDS[i + 1]}") ;;
    esac
  done
  program=${program/#\~/$HOME}
  "$program" "${extra[@]}" "$@" 2>/dev/null
}

# Adds to COMPREPLY each line of standard input that starts with the word
# being completed ($1, as typed, perhaps opened with a quote), quoted as
# the word is; when none starts with it as typed, those that do ignoring
# case, as names are also found ignoring case.
_vardomex_cli_offer() {
  local typed=$1 word quote='' name names=() folded
  case $typed in
    \"*) quote='"'; word=${typed#\"} ;;
    \'*) quote="'"; word=${typed#\'} ;;
    *) word=${typed//\\/} ;;
  esac
  mapfile -t names
  for folded in '' fold; do
    for name in "${names[@]}"; do
      if [[ -n $folded ]]; then
        [[ ${name,,} == "${word,,}"* ]] || continue
      else
        [[ $name == "$word"* ]] || continue
      fi
      if [[ $quote == "'" ]]; then
        COMPREPLY+=("'${name//\'/\'\\\'\'}'")  # Baker's: 'Baker'\''s dozen'
      elif [[ -n $quote ]]; then
        COMPREPLY+=("$quote$name$quote")
      else
        COMPREPLY+=("$(printf '%q' "$name")")
      fi
    done
    [[ ${#COMPREPLY[@]} -gt 0 ]] && return
  done
}

_vardomex_cli() {
  COMPREPLY=()
  local cur=${COMP_WORDS[COMP_CWORD]} prev=${COMP_WORDS[COMP_CWORD - 1]}
  case $prev in
    -f|--format)
      _vardomex_cli_offer "$cur" < <(printf '%s\n' automatic scientific decimal commas)
      return ;;
    --system)
      _vardomex_cli_offer "$cur" < <(printf '%s\n' us imperial metric)
      return ;;
    -d|--decimals)
      _vardomex_cli_offer "$cur" < <(printf '%s\n' 0 1 2 3 4 5 6 7 8 9)
      return ;;
    -c|--category|--list)
      _vardomex_cli_offer "$cur" < <(_vardomex_cli_query --list | cut -f3)
      return ;;
    -o|--output|--catalogue|--info-file|--alias-file)
      COMPREPLY=($(compgen -f -- "$cur"))
      return ;;
  esac
  if [[ $cur == -* && $cur != -[0-9.]* ]]; then
    _vardomex_cli_offer "$cur" < <(printf '%s\n' --category --format --decimals --digits --system --formula --all \
      --list --names --describe --table --output --catalogue --info-file --alias-file --paths \
      --help --version -c -f -d -o -h)
    return
  fi
  _vardomex_cli_offer "$cur" < <(_vardomex_cli_query --names; echo to)
}
complete -F _vardomex_cli vardomex-cli
