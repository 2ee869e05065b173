; Busy-waits on the DOS clock as a game of its day waits for its next
; frame: asks DOS for the time over and over until the hundredths change,
; then again. Any key ends it.
        org 100h
start:  mov ah, 2Ch          ; get time: DL = hundredths
        int 21h
        mov bl, dl
poll:   mov ah, 2Ch
        int 21h
        cmp dl, bl
        je poll
        mov ah, 01h          ; a key waiting?
        int 16h
        jz start
        xor ah, ah           ; take it and leave
        int 16h
        mov ax, 4C00h
        int 21h
