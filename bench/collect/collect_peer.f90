! The collect benchmark's peer: reads the same deck and run files and writes
! the same collected file as collect, record by record with the same
! formats.  Run directory words other than "none" are joined with a slash.
program collect_peer
  implicit none
  character(len=80) :: base, rundir, run, title, rec
  character(len=200) :: fname
  character(len=39), parameter :: lab(2, 13) = reshape([character(len=39) :: &
    '       swethl       swetkl       swetbl', '       swetbb       swetrd       swetwg', &
    '       xwethl       xxxxxx       xxxxxx', '        wcrew        xcrew       wxcrew', &
    '        cfxsl        cfysl        cfzsl', '        cmxsl        cmysl        cmzsl', &
    '        cfxst        cfyst        cfzst', '        cmxst        cmyst        cmzst', &
    '       cfxvhl       cfyvhl       cfzvhl', '       cmxvhl       cmyvhl       cmzvhl', &
    '       cfxvkl       cfyvkl       cfzvkl', '       cmxvkl       cmyvkl       cmzvkl', &
    '       cfxvbl       cfyvbl       cfzvbl', '       cmxvbl       cmyvbl       cmzvbl', &
    '       cfxvwg       cfyvwg       cfzvwg', '       cmxvwg       cmyvwg       cmzvwg', &
    '       cfxvrd       cfyvrd       cfzvrd', '       cmxvrd       cmyvrd       cmzvrd', &
    '       cfxvfr       cfyvfr       cfzvfr', '       cmxvfr       cmyvfr       cmzvfr', &
    '        cfxcf        cfycf        cfzcf', '        cmxcf        cmycf        cmzcf', &
    '        cfxdy        cfydy        cfzdy', '        cmxdy        cmydy        cmzdy', &
    '        cfxwl        cfywl        cfzwl', '        cmxwl        cmywl        cmzwl'], [2, 13])
  integer :: ipoint, itype, ptype, ktype, n, g, ios, count
  real :: p(7), kp(7), gv(6, 13), kg(6, 13)
  logical :: there, header, done

  write (*, '(a)') ''
  write (*, '(1x,a)') 'COLLECT Results from KORVAN Code'
  write (*, '(a)') ''
  read (*, *)
  read (*, '(a)') base
  open (unit=20, file=trim(base)//'.fm', status='replace', action='write')
  read (*, *)
  read (*, '(a)') rundir
  read (*, *)
  read (*, *) ipoint
  read (*, *)
  header = .true.
  do
    read (*, '(a)', iostat=ios) run
    if (ios /= 0) exit
    if (trim(rundir) == 'none' .or. len_trim(rundir) == 0) then
      fname = trim(run)//'.fm'
    else
      fname = trim(rundir)//'/'//trim(run)//'.fm'
    end if
    count = 0
    inquire (file=trim(fname), exist=there)
    if (there) then
      open (unit=10, file=trim(fname), status='old', action='read')
      read (10, '(a)') title
      read (title, '(70x,i8)') itype
      if (itype == 0) itype = 2
      do n = 1, nlabels(itype)
        read (10, *)
      end do
      done = .false.
      do while (.not. done)
        read (10, '(a)', iostat=ios) rec
        if (ios /= 0) exit
        read (rec, '(7f10.0,i8)') p, ptype
        if (ptype == 0) ptype = 2
        do g = 1, 13
          if (.not. has(ptype, g)) then
            gv(:, g) = 0.0
            cycle
          end if
          read (10, *, iostat=ios) gv(:, g)
          if (ios < 0) then
            done = .true.
            exit
          end if
        end do
        if (done) exit
        count = count + 1
        kp = p
        kg = gv
        ktype = ptype
        if (count == ipoint) exit
      end do
      close (10)
    end if
    if (count == 0) then
      write (*, '(2a)') ' error reading file ', trim(fname)
      cycle
    end if
    if (header) then
      write (20, '(2a,i8)') '     speed      heel       yaw     dkeel', &
        '     drudr      sink      trim', ktype
      do g = 1, 13
        if (has(ktype, g)) write (20, '(2a)') lab(1, g), lab(2, g)
      end do
      header = .false.
    end if
    write (20, '(7f10.5,i8)') kp, ktype
    do g = 1, 13
      if (has(ktype, g)) write (20, '(6e13.5)') kg(:, g)
    end do
  end do
  close (20)

contains

  logical function has(t, g)
    integer, intent(in) :: t, g
    if (g >= 5 .and. g <= 10) then
      has = t == 3 .or. t == 4 .or. t == 103 .or. t == 104
    else if (g == 13) then
      has = t >= 101 .and. t <= 199
    else
      has = .true.
    end if
  end function has

  integer function nlabels(t)
    integer, intent(in) :: t
    nlabels = 0
    do g = 1, 13
      if (has(t, g)) nlabels = nlabels + 1
    end do
  end function nlabels

end program collect_peer
