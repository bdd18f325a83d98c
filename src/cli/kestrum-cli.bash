# SPDX-License-Identifier: GPL-3.0-or-later
# bash completion for kestrum-cli: its commands and options, the board names, the ports
# found on this machine (with SIM), plot modes, waveforms and program or data files.

_kestrum_cli_ports() {
    local ports
    ports=$(kestrum-cli ports 2>/dev/null | awk -F '\t' 'NF >= 3 { print $3 }')
    printf '%s\n' SIM $ports
}

_kestrum_cli() {
    local cur prev words cword
    _init_completion -n =: || return

    local commands="ports run eeprom stop go monitor read set sample wave list"
    local command="" i
    for ((i = 1; i < cword; i++)); do
        case ${words[i]} in
            -p | --port | -b | --board | --root) ((i++)) ;;
            -*) ;;
            *) command=${words[i]}; break ;;
        esac
    done

    case $prev in
        -p | --port)
            COMPREPLY=($(compgen -W "$(_kestrum_cli_ports)" -- "$cur"))
            return ;;
        -b | --board)
            COMPREPLY=($(compgen -W "Pico Nano Tiny CH32" -- "$cur"))
            return ;;
        --root | --output)
            _filedir
            return ;;
        --seconds | --count | --interval)
            return ;;
    esac

    case $command in
        "")
            if [[ $cur == -* ]]; then
                COMPREPLY=($(compgen -W "--port --board --help --version" -- "$cur"))
            else
                COMPREPLY=($(compgen -W "$commands" -- "$cur"))
            fi ;;
        ports) COMPREPLY=($(compgen -W "--json --help" -- "$cur")) ;;
        run)
            if [[ $cur == -* ]]; then
                COMPREPLY=($(compgen -W "--monitor --timestamp --seconds --no-reconnect --help" -- "$cur"))
            else
                _filedir pbas
            fi ;;
        eeprom | list) _filedir pbas ;;
        monitor) COMPREPLY=($(compgen -W "--timestamp --seconds --no-reconnect --help" -- "$cur")) ;;
        read) COMPREPLY=($(compgen -W "A B C D AD0 AD1 AD2 PIN" -- "$cur")) ;;
        set)
            compopt -o nospace
            COMPREPLY=($(compgen -W "A= B= C= D= Pout= Pdir= Pullup= Pulldown= PWM1= PWM2=" -- "$cur")) ;;
        sample)
            if [[ $cur == -* ]]; then
                COMPREPLY=($(compgen -W "--count --interval --output --no-reconnect --help" -- "$cur"))
            else
                COMPREPLY=($(compgen -W "AD0 AD1 AD0/1 AD0/1/2 Port Bit Plotter Plotter2 XY" -- "$cur"))
            fi ;;
        wave)
            COMPREPLY=($(compgen -W "sin rect tri" -- "$cur"))
            _filedir dat ;;
        stop | go) COMPREPLY=($(compgen -W "--help" -- "$cur")) ;;
    esac
}
complete -F _kestrum_cli kestrum-cli
