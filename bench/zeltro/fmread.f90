! Reads every force-moment file of a full run matrix with the formats that
! zeltro uses, and stores nothing but a sample of the values: the
! reading-alone baseline of the zeltro benchmark.  Run in the folder that
! holds the files.
!
! With an argument, the name of a manifest of zeltro's outputs (run.sh makes
! it from a run of zeltro), it then also writes those tables and zone files
! as Fortran writes a file it replaces: opened where it is and written over
! in place, record by record, each row with zeltro's format for it and
! numbers taken from the files read.  Every file comes out of the size of
! zeltro's.  Manifest lines:
!   F <file name>                  a file: the records below go into it
!   T <length> <text>              a record of that length written as it
!                                  stands ("(a)"), trailing blanks included
!   R <rows> <values> <format>     rows of that many values in that format
program fmread
  implicit none
  integer, parameter :: nsample = 65536
  character(len=18), parameter :: codes = '000510152025273035'
  character(len=4), parameter :: fams = 'rkwn'
  character(len=80) :: title, rec
  character(len=9) :: fname
  character(len=512) :: manifest
  integer :: k, l, f, itype, ptype, nlab, n, ios, npts, nfiles, nsaved
  real :: p(7), g(6), chk, sample(nsample)
  logical :: there

  npts = 0
  nfiles = 0
  nsaved = 0
  chk = 0.0
  do k = 1, 9
    do l = 1, 100
      do f = 1, 4
        if (l == 1) then
          fname = fams(f:f)//codes(2*k-1:2*k)//'a00.fm'
        else
          write (fname, '(a1,a2,a1,i2.2,a3)') fams(f:f), codes(2*k-1:2*k), 'r', l - 1, '.fm'
        end if
        call readone(trim(fname))
      end do
      if (l == 1 .and. k == 1) then
        call readone('ku.fm')
        call readone('nu.fm')
      end if
    end do
  end do
  write (*, '(a,i6,a,i8,a,e14.6)') ' files', nfiles, ' points', npts, ' check', chk
  if (command_argument_count() >= 1) then
    call get_command_argument(1, manifest)
    call writeall(trim(manifest))
  end if

contains

  subroutine readone(name)
    character(len=*), intent(in) :: name
    inquire (file=name, exist=there)
    if (.not. there) return
    open (unit=10, file=name, status='old', action='read')
    nfiles = nfiles + 1
    read (10, '(a)') title
    read (title, '(70x,i8)') itype
    nlab = 6
    if (itype == 3 .or. itype == 4 .or. itype == 103 .or. itype == 104) nlab = nlab + 6
    if (itype >= 101 .and. itype <= 199) nlab = nlab + 1
    do n = 1, nlab
      read (10, *)
    end do
    do
      read (10, '(a)', iostat=ios) rec
      if (ios /= 0) exit
      read (rec, '(7f10.0,i8)') p, ptype
      npts = npts + 1
      call keep(p)
      nlab = 6
      if (ptype == 3 .or. ptype == 4 .or. ptype == 103 .or. ptype == 104) nlab = nlab + 6
      if (ptype >= 101 .and. ptype <= 199) nlab = nlab + 1
      do n = 1, nlab
        read (10, *) g
        chk = chk + g(1)
        if (n == 3) call keep(g)
      end do
    end do
    close (10)
  end subroutine readone

  ! Keeps the first values read as the numbers of the rows written.
  subroutine keep(v)
    real, intent(in) :: v(:)
    integer :: i
    do i = 1, size(v)
      if (nsaved < nsample) then
        nsaved = nsaved + 1
        sample(nsaved) = v(i)
      end if
    end do
  end subroutine keep

  subroutine writeall(name)
    character(len=*), intent(in) :: name
    character(len=1024) :: line
    character(len=256) :: fmt
    integer :: nrows, nvals, r, at, sp
    logical :: opened
    real :: row(32)

    opened = .false.
    at = 0
    open (unit=11, file=name, status='old', action='read')
    do
      read (11, '(a)', iostat=ios) line
      if (ios /= 0) exit
      select case (line(1:1))
      case ('F')
        if (opened) close (12)
        open (unit=12, file=trim(line(3:)), action='write')
        opened = .true.
      case ('T')
        read (line(3:7), '(i5)') n
        write (12, '(a)') line(9:8 + n)
      case ('R')
        read (line(3:), *) nrows, nvals
        sp = index(line, '(')
        fmt = line(sp:)
        do r = 1, nrows
          do n = 1, nvals
            at = modulo(at, max(nsaved, 1)) + 1
            row(n) = sample(at)
          end do
          write (12, fmt) row(1:nvals)
        end do
      end select
    end do
    if (opened) close (12)
    close (11)
  end subroutine writeall

end program fmread
